#!/usr/bin/env python3
"""Checks the statistics page as Chromium loaded it, against the statistics' JSON.

check_statistics_page.py dom DOM.html PAGE.json LIST_NAME
    every bar's width is its count on its chart's scale, the pyramid's bars meet in the middle,
    the bars' counts are the JSON's, and the title shows the list's name as given.
check_statistics_page.py pixels DOM.html SCREENSHOT.ppm
    each pyramid bar of 3 pixels or more shows on the screen as a run of its colour as long as
    drawn (one pixel either way), at a device scale of 1 and a window wide enough for 640-pixel
    charts.
"""
import html.parser
import json
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.charts = {}  # data-chart -> {"max", "length", "bars": [attributes]}
        self.chart = None
        self.title = None
        self.in_title = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "svg":
            # A long chart is drawn as several pictures on one scale.
            self.chart = attrs["data-chart"]
            scale = {"max": int(attrs["data-max"]), "length": float(attrs["data-length"])}
            chart = self.charts.setdefault(self.chart, dict(scale, bars=[]))
            if {"max": chart["max"], "length": chart["length"]} != scale:
                fail("%s: pictures on different scales" % self.chart)
        elif tag == "rect" and "bar" in attrs.get("class", "").split():
            self.charts[self.chart]["bars"].append(attrs)
        elif tag == "title":
            self.in_title = True
            self.title = ""

    def handle_endtag(self, tag):
        if tag == "svg":
            self.chart = None
        elif tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_page(path):
    page = Page()
    with open(path, encoding="utf-8") as file:
        page.feed(file.read())
    if set(page.charts) != {"sex", "age", "decade", "region"}:
        fail("charts found: %s" % sorted(page.charts))
    return page


def check_dom(page, statistics, list_name):
    if page.title != "KVOR statistics: " + list_name:
        fail("title %r" % page.title)
    bars = 0
    for name, chart in page.charts.items():
        for bar in chart["bars"]:
            count, width = int(bar["data-count"]), float(bar["width"])
            expected = count / chart["max"] * chart["length"] if chart["max"] else 0.0
            if abs(width - expected) > 0.006:
                fail("%s bar %s: width %s for %d, expected %.3f" %
                     (name, bar["data-key"], width, count, expected))
            bars += 1
        if chart["max"] != max((int(bar["data-count"]) for bar in chart["bars"]), default=0):
            fail("%s: data-max is not the largest count" % name)
    for bar in page.charts["age"]["bars"]:
        x, width = float(bar["x"]), float(bar["width"])
        edge = x + width if bar["data-sex"] == "male" else x
        if abs(edge - (290.0 if bar["data-sex"] == "male" else 350.0)) > 0.006:
            fail("pyramid bar %s %s does not start at the middle" % (bar["data-key"], bar["data-sex"]))

    def counts(chart, value=lambda bar: int(bar["data-count"])):
        result = {}
        for bar in page.charts[chart]["bars"]:
            result[bar["data-key"]] = result.get(bar["data-key"], 0) + value(bar)
        return result

    expected = {"sex": statistics["sex"], "age": statistics["age"],
                "decade": statistics["decade"], "region": statistics["region"]}
    for chart, want in expected.items():
        if counts(chart) != want:
            fail("%s bars %s, the JSON says %s" % (chart, counts(chart), want))
    print("ok: %d bars match their counts" % bars)


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("not an 8-bit PPM")
    return int(fields[1]), int(fields[2]), data[at + 1:]


def runs_of(colour, width, height, pixels):
    """The lengths of the horizontal runs of pixels within 3 of `colour` in each channel."""
    lengths = set()
    for y in range(height):
        row, run = pixels[y * width * 3:(y + 1) * width * 3], 0
        for x in range(width):
            pixel = row[x * 3:x * 3 + 3]
            if all(abs(pixel[i] - colour[i]) <= 3 for i in range(3)):
                run += 1
            elif run:
                lengths.add(run)
                run = 0
        if run:
            lengths.add(run)
    return lengths


def check_pixels(page, screenshot):
    width, height, pixels = read_ppm(screenshot)
    colours = {"male": (0x2F, 0x6D, 0xB3), "female": (0xD0, 0x57, 0x3B)}
    checked = 0
    for sex, colour in colours.items():
        lengths = runs_of(colour, width, height, pixels)
        for bar in page.charts["age"]["bars"]:
            drawn = float(bar["width"])
            if bar["data-sex"] != sex or drawn < 3:
                continue
            if not any(abs(length - drawn) <= 1.0 for length in lengths):
                fail("no %s run of %.2f pixels on the screen for %s (runs: %s)" %
                     (sex, drawn, bar["data-key"], sorted(lengths)))
            checked += 1
    if checked == 0:
        fail("no pyramid bar to look for")
    print("ok: %d pyramid bars on the screen as wide as drawn" % checked)


def main():
    mode = sys.argv[1]
    page = read_page(sys.argv[2])
    if mode == "dom":
        with open(sys.argv[3], encoding="utf-8") as file:
            statistics = json.loads(file.read())
        check_dom(page, statistics, sys.argv[4])
    elif mode == "pixels":
        check_pixels(page, sys.argv[3])
    else:
        fail("unknown mode " + mode)


main()
