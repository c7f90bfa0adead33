/*
 * Builds one HTML page with its style, SVG charts and tables inside it, as a single string.
 * StatisticsHtml takes the tables from MakeStatisticsTables and the chart counts straight from the
 * statistics, and joins the fragments that the helpers return. Plain text is escaped by the helper
 * that puts it into the markup, while Section takes its body as finished markup. The charts share
 * the row and bar sizes below, and each bar is scaled to the largest count of its chart.
 */
#include "lists/statistics_html.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "lists/statistics_rows.h"
#include "lists/statistics_table.h"

namespace kvor::lists {
namespace {

// The page's style. The text column is at most the width of an A4 page less its margins (180 mm,
// 680 CSS pixels; whole pixels, so that bars start on a pixel's edge), and every chart is drawn 640
// pixels wide and shrinks with a narrower window.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 15mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; color: #222;
  max-width: 680px; margin: 24px auto; padding: 0 12px; line-height: 1.35; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 28px 0 8px; padding-bottom: 3px; border-bottom: 1px solid #bbb;
  break-after: avoid; }
p.as-of { margin: 0 0 12px; color: #555; }
section { break-inside: avoid; }
section.long { break-inside: auto; }
table { border-collapse: collapse; font-size: 13px; margin-top: 10px; }
th, td { padding: 2px 10px; border-bottom: 1px solid #e2e2e2; text-align: left; }
th { border-bottom: 1px solid #999; }
th.n, td.n { text-align: right; font-variant-numeric: tabular-nums; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
svg { display: block; max-width: 100%; height: auto; }
svg text { font-size: 11px; fill: #222; }
svg .male { fill: #2f6db3; }
svg .female { fill: #d0573b; }
svg .other { fill: #5b8c5a; }
svg line { stroke: #888; stroke-width: 1; }
@media print {
  body { max-width: none; margin: 0; padding: 0; }
  h2 { margin-top: 18px; }
}
)";

constexpr int kChartWidth = 640;
constexpr int kRowHeight = 16;
// The 4 pixels by which a bar is lower than its row are the gap to the next bar.
constexpr int kBarHeight = 12;

// Both kinds of quote are replaced, so the result fits in attribute values as well as between
// tags. Apply it once only: a second pass would turn "&amp;" into "&amp;amp;". Other bytes pass
// unchanged, so UTF-8 text stays whole.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// A length in pixels with two decimals: bars keep their exact proportion.
std::string Pixels(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

double BarLength(std::uint64_t count, std::uint64_t max, double length) {
    // A chart whose counts are all zero has a max of 0 and would divide 0 by 0. Otherwise the
    // largest count fills `length`: 50 of 200 over 230 pixels gives 57.5.
    return max == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(max) * length;
}

// Opens the picture only; the caller adds the closing tag. `chart` goes in unescaped, so it must
// be a plain word. data-max and data-length record the scale: a bar of data-length pixels stands
// for data-max numbers.
std::string SvgStart(std::string_view chart, int height, std::uint64_t max, double length,
                     std::string_view label) {
    const std::string width = std::to_string(kChartWidth);
    // The viewBox repeats the width and height, so when the style narrows the picture to the
    // window, bars and text shrink together.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"" + Escape(label) +
           "\" data-chart=\"" + std::string(chart) + "\" data-max=\"" + std::to_string(max) +
           "\" data-length=\"" + Pixels(length) + "\" width=\"" + width + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + width + " " + std::to_string(height) +
           "\">\n";
}

// A pyramid's bar names its sex in data-sex; `css_class` colours it.
std::string Bar(std::string_view css_class, std::string_view key, std::uint64_t count, double x,
                double y, double width, bool with_sex = false) {
    const std::string sex =
        with_sex ? " data-sex=\"" + std::string(css_class) + "\"" : std::string();
    // The width is rounded to two decimals, so data-count carries the exact count beside it. The
    // class goes in unescaped and must be a plain name.
    return "<rect class=\"bar " + std::string(css_class) + "\" data-key=\"" + Escape(key) + "\"" +
           sex + " data-count=\"" + std::to_string(count) + "\" x=\"" + Pixels(x) + "\" y=\"" +
           Pixels(y) + "\" width=\"" + Pixels(width) + "\" height=\"" + std::to_string(kBarHeight) +
           "\" shape-rendering=\"crispEdges\"/>\n";
}

// `y` is the baseline of the text, not its top. `anchor` says which point of the text lies at `x`:
// "end" makes it run leftwards from there, "start" rightwards and "middle" to both sides.
std::string Text(double x, double y, std::string_view anchor, std::string_view text) {
    return "<text x=\"" + Pixels(x) + "\" y=\"" + Pixels(y) + "\" text-anchor=\"" +
           std::string(anchor) + "\">" + Escape(text) + "</text>\n";
}

// `key` ends up in data-key and `label` is what the reader sees. `css_class` is only a view, so it
// must refer to text that outlives the item, such as a literal.
struct BarItem {
    std::string key;
    std::string label;
    std::uint64_t count;
    std::string_view css_class;
};

// Horizontal bars, one a row: the label right-aligned before the bar, the count after it. A
// printed page cannot break inside a picture, so a long chart is drawn as pictures of at most
// kRowsPerPicture rows (about two thirds of an A4 page), all on one scale.
std::string BarChart(std::string_view chart, std::string_view title,
                     const std::vector<BarItem>& items, int label_width) {
    constexpr std::size_t kRowsPerPicture = 40;
    // 8 pixels part the label from the bar, and 64 are kept on the right for the count after the
    // longest bar. A label width of 60 leaves 508 for bars, one of 280 leaves 288.
    const double length = kChartWidth - label_width - 8 - 64;
    std::uint64_t max = 0;
    for (const BarItem& item : items) {
        // The maximum is taken over all items before they are split, or bars in different pictures
        // could not be compared.
        max = std::max(max, item.count);
    }
    const double bars_x = label_width + 8;
    std::string svg;
    // 90 items give pictures of 40, 40 and 10 rows. With no items, `first == 0` still lets one
    // pass through, which draws an empty picture 4 pixels high.
    for (std::size_t first = 0; first < items.size() || first == 0; first += kRowsPerPicture) {
        const std::size_t rows = std::min(kRowsPerPicture, items.size() - first);
        svg += SvgStart(chart, static_cast<int>(rows) * kRowHeight + 4, max, length, title);
        for (std::size_t row = 0; row < rows; ++row) {
            const BarItem& item = items[first + row];
            const double top = 2.0 + static_cast<double>(row) * kRowHeight;
            const double bar = BarLength(item.count, max, length);
            // The baseline lies 10 pixels below the bar's top, within its height of 12, so label
            // and count stand level with the bar.
            svg += Text(label_width, top + 10, "end", item.label);
            svg += Bar(item.css_class, item.key, item.count, bars_x, top, bar);
            svg += Text(bars_x + bar + 4, top + 10, "start", std::to_string(item.count));
        }
        svg += "</svg>\n";
    }
    return svg;
}

// Men on the left, women on the right, the oldest group at the top; both sides on one scale.
std::string AgePyramid(const Statistics& statistics) {
    constexpr double kLabelsFrom = 290;  // the middle column of group names
    constexpr double kLabelsTo = 350;
    // The men's bars reach from 290 down to 60 at most and the women's from 350 up to 580, which
    // leaves 60 pixels at either edge for the counts. Changing the length or the middle column
    // changes that room.
    constexpr double kLength = 230;
    constexpr int kHeader = 22;
    std::uint64_t max = 0;
    for (const SexCounts& group : statistics.age) {
        max = std::max({max, group.male, group.female});
    }
    const int height = kHeader + static_cast<int>(kAgeGroupCount) * kRowHeight + 4;
    std::string svg =
        SvgStart("age", height, max, kLength, "Age pyramid: men on the left, women on the right");
    svg += Text(kLabelsFrom - 4, 12, "end", "Men");
    svg += Text((kLabelsFrom + kLabelsTo) / 2, 12, "middle", "Age");
    svg += Text(kLabelsTo + 4, 12, "start", "Women");
    // The axes first, so that the bars cover them and keep their full width.
    svg += "<line x1=\"" + Pixels(kLabelsFrom) + "\" y1=\"" + std::to_string(kHeader - 2) +
           "\" x2=\"" + Pixels(kLabelsFrom) + "\" y2=\"" + std::to_string(height - 2) + "\"/>\n";
    svg += "<line x1=\"" + Pixels(kLabelsTo) + "\" y1=\"" + std::to_string(kHeader - 2) +
           "\" x2=\"" + Pixels(kLabelsTo) + "\" y2=\"" + std::to_string(height - 2) + "\"/>\n";
    for (std::size_t row = 0; row < kAgeGroupCount; ++row) {
        // Row 0 shows group 20, "100+", and the last row group 0, "0-4".
        const std::size_t group = kAgeGroupCount - 1 - row;
        const SexCounts& counts = statistics.age[group];
        const std::string name(AgeGroupName(group));
        const double top = kHeader + static_cast<double>(row) * kRowHeight;
        const double male = BarLength(counts.male, max, kLength);
        const double female = BarLength(counts.female, max, kLength);
        svg += "<g data-key=\"" + name + "\">\n";
        // A rectangle grows rightwards from its x, so a man's bar starts its own length left of
        // the axis to end on it: a length of 57.5 starts at 232.5.
        svg += Bar("male", name, counts.male, kLabelsFrom - male, top, male, true);
        svg += Text(kLabelsFrom - male - 4, top + 10, "end", std::to_string(counts.male));
        svg += Text((kLabelsFrom + kLabelsTo) / 2, top + 10, "middle", name);
        svg += Bar("female", name, counts.female, kLabelsTo, top, female, true);
        svg += Text(kLabelsTo + female + 4, top + 10, "start", std::to_string(counts.female));
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

// Cells are escaped here, so the table must hold plain text. The header goes in a thead, which the
// style declares a header group so that it can repeat on each printed page the table runs over.
std::string HtmlTable(const Table& table) {
    // The first column names the row; the others hold numbers.
    std::string html = "<table>\n<thead><tr>";
    for (std::size_t column = 0; column < table.header.size(); ++column) {
        html += column == 0 ? "<th>" : "<th class=\"n\">";
        html += Escape(table.header[column]) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : table.rows) {
        html += "<tr>";
        for (std::size_t column = 0; column < row.size(); ++column) {
            html += column == 0 ? "<td>" : "<td class=\"n\">";
            html += Escape(row[column]) + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

// The title is escaped here but the body is not: pass the title as plain text and the body as
// markup whose texts are escaped already.
std::string Section(std::string_view id, std::string_view title, std::string_view body,
                    bool long_section = false) {
    // The style keeps a section on one printed page where it can; the class "long" lifts that for
    // content that may need more than a page.
    return "<section id=\"" + std::string(id) + "\"" + (long_section ? " class=\"long\"" : "") +
           ">\n<h2>" + Escape(title) + "</h2>\n" + std::string(body) + "</section>\n";
}

}  // namespace

std::string StatisticsHtml(const Statistics& statistics, std::string_view list_name) {
    const StatisticsTables tables = MakeStatisticsTables(statistics, {.with_shares = true});
    // MakeStatisticsTables gives the list's counts, sex, age, decade and region, in this order.
    const Table& summary = tables.tables[0];
    // These are references into `tables`, picked by position: a table added or moved in
    // MakeStatisticsTables would put the wrong one under a heading here.
    const Table& sex = tables.tables[1];
    const Table& age = tables.tables[2];
    const Table& decade = tables.tables[3];
    const Table& region = tables.tables[4];

    std::vector<BarItem> sex_bars = {{"male", "male", statistics.sex.male, "male"},
                                     {"female", "female", statistics.sex.female, "female"}};
    std::vector<BarItem> decade_bars;
    // Finish lists only decades that hold a number, so an empty decade has no row and neighbouring
    // bars need not be neighbouring decades.
    for (const DecadeCount& entry : statistics.decades) {
        const std::string key = std::to_string(entry.decade);
        decade_bars.push_back({key, key + "s", entry.count, "other"});
    }
    std::vector<BarItem> region_bars;
    for (const RegionCount& entry : statistics.regions) {
        const std::string code = RegionCode(entry.code);
        region_bars.push_back(
            {code, code + " " + std::string(RegionLabel(entry.code)), entry.count, "other"});
    }

    // Escaped once for both the title and the heading, which are joined by hand. Section would
    // escape it a second time.
    const std::string name = Escape(list_name);
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The style goes in as it is: entities are not decoded inside a style element, so escaping its
    // quotes would break the font names.
    html += "<title>KVOR statistics: " + name + "</title>\n<style>" + std::string(kStyle) +
            "</style>\n</head>\n<body>\n";
    html += "<h1>Statistics of " + name + "</h1>\n";
    html += "<p class=\"as-of\">" + Escape(tables.title) + ", over " +
            std::to_string(statistics.counts.valid) + " distinct valid numbers.</p>\n";
    html += Section("list", "The list", HtmlTable(summary));
    html += Section("sex", "Sex", BarChart("sex", "Sex", sex_bars, 60) + HtmlTable(sex));
    std::string pyramid = AgePyramid(statistics);
    // Explains why the pyramid's counts add up to less than the number of valid numbers given at
    // the top, which includes these.
    if (const std::uint64_t unborn = statistics.born_after_as_of.Total(); unborn != 0) {
        pyramid += "<p>" + std::to_string(unborn) + " valid numbers give a date of birth after " +
                   IsoDate(statistics.as_of) +
                   ": they have no age and are not in the pyramid.</p>\n";
    }
    html += Section("age", "Age on " + IsoDate(statistics.as_of), pyramid);
    html += Section("age-table", "Age groups", HtmlTable(age));
    html +=
        Section("decade", "Year of birth by decade",
                BarChart("decade", "Year of birth by decade", decade_bars, 60) + HtmlTable(decade),
                decade_bars.size() > 20);
    // Up to 100 region codes make up to three pictures, of 40, 40 and 20 rows, so this section may
    // always break across pages. The wide label column makes room for the region names.
    html += Section("region", "Region", BarChart("region", "Region", region_bars, 280), true);
    html += Section("region-table", "Regions", HtmlTable(region), true);
    return html + "</body>\n</html>\n";
}

}  // namespace kvor::lists
