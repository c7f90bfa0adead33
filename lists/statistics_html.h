// The statistics as one self-contained HTML page, for a browser and for printing on A4.
#pragma once

#include <string>
#include <string_view>

#include "lists/statistics.h"

namespace kvor::lists {

// A page that needs no other file, font or script: inline CSS, the tables of StatisticsText and
// charts drawn as inline SVG (an age-sex pyramid with men on the left, bars for sex, decades and
// regions). Nothing is wider than an A4 page's text, and printing breaks pages between sections.
// `list_name` (any bytes; shown HTML-escaped) names the list in the title.
// Every bar is a <rect class="bar"> with its count in data-count and its key in data-key (and
// data-sex in the pyramid); its <svg> holds in data-max and data-length the count and the width
// of the longest bar it could draw, so that a reader of the page can check each bar's width.
std::string StatisticsHtml(const Statistics& statistics, std::string_view list_name);

}  // namespace kvor::lists
