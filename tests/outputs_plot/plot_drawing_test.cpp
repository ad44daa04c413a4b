// SPDX-License-Identifier: GPL-2.0-or-later
// The plot as its readers see it: the PDF through poppler's tools (pages, texts, fonts, and
// the pixels of each page), the SVG through xmllint and its curves' coordinates, the PNG
// through cairo's reader; the critical days are those of --json --days.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/chart_days.h"
#include "common/person_file.h"
#include "outputs/plot/cairo_plot_drawing.h"
#include "outputs/plot/plot_layout.h"
#include "outputs/plot_output.h"
#include "outputs/report.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// cairo keeps the fonts it has used, and fontconfig its configuration, to the end of the
// process; both are let go after the tests, so that the leak checker sees only the plot's.
class ReleaseFontCaches final : public ::testing::Environment {
 public:
  // cairo goes first, since the fonts it keeps can still refer to fontconfig's data, which FcFini
  // then takes down.
  void TearDown() override {
    cairo_debug_reset_static_data();
    FcFini();
  }
};
::testing::Environment* const kReleaseFontCaches =
    ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

using plot::CriticalDotRadius;
using plot::DayCentreX;
using plot::ValueY;

// Month, day and year of birth, an x, then the name. The byte 0x81 is the u with two dots in the
// DOS code page.
const std::vector<std::string> kFourPersons = {"11071951xUnicorns R. Fictional",
                                               "12101815xAda Lovelace", "12251994xChristmas Child",
                                               std::string("02292000xM\x81ller Leap")};
// The names as the plot has to show them: the DOS byte of the last record has become the Unicode
// letter. The order is that of the records, so one index serves both lists.
const std::vector<std::string> kFourNames = {"Unicorns R. Fictional", "Ada Lovelace",
                                             "Christmas Child", "M\u00FCller Leap"};
// Month, day, year. With 35 days the span takes in all 31 days of March and ends on April 4, the
// date the headings are checked for.
constexpr Date kFirst{3, 1, 2027};
constexpr int kDays = 35;

std::vector<std::uint8_t> PersonFile(const std::vector<std::string>& records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& record : records) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// Lets a test skip, or leave out one check, where a tool is not installed, instead of failing.
bool HasTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command, and whether it succeeded.
std::pair<std::string, bool> Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", false};
  std::string text;
  char buffer[4096];
  // Reads until nothing more comes, since a pipe can hand over its text in pieces. The command's
  // error output is not part of it unless the command itself redirects it, as the xmllint calls
  // do.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  return {text, pclose(pipe) == 0};
}

// Wide enough for negative numbers, so that differences of channels and the -999 of a point
// outside a picture can be held.
struct Rgb {
  int r, g, b;
};
Rgb RgbOf(const PlotColour& colour) {
  return {colour.r, colour.g, colour.b};
}
// Each channel has to be within the tolerance, the limit included: (200, 0, 0) and (170, 40, 0)
// differ by 30 and 40, which is near at 48 and not at 24.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 48) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A binary PPM (P6) as pdftoppm writes it.
struct Picture {
  int width = 0, height = 0;
  // Three bytes a pixel, row after row from the top, without padding.
  std::vector<std::uint8_t> rgb;
  // Rounds to the nearest pixel. A point outside the picture gives a colour no real one is near
  // to, instead of reading past the bytes. In a picture 1684 wide, the pixel (10, 2) starts at
  // byte (2 * 1684 + 10) * 3 = 10134.
  Rgb At(double x, double y) const {
    const int xi = static_cast<int>(std::lround(x)), yi = static_cast<int>(std::lround(y));
    if (xi < 0 || yi < 0 || xi >= width || yi >= height) return {-999, -999, -999};
    const std::size_t at = (static_cast<std::size_t>(yi) * width + xi) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
  // Counts with half the usual tolerance, so pixels at a line's edge that are blended well towards
  // the background are left out.
  int CountNear(const Rgb& colour) const {
    int count = 0;
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
      count += Near({rgb[at], rgb[at + 1], rgb[at + 2]}, colour, 24) ? 1 : 0;
    }
    return count;
  }
};

Picture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max_value = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> max_value;
  // A single whitespace byte separates the header from the pixels. It has to be taken off here, or
  // each channel would be read one byte out of place.
  in.get();
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  // A wrong header or a file that is too short gives an empty picture, which the size checks in
  // the test then report.
  if (magic != "P6" || max_value != 255 || !in) picture = {};
  return picture;
}

class PlotDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the pattern has to be an array that can be
    // changed.
    char pattern[] = "/tmp/orv-plot-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    files_.SetFile(common::kPersonFileName, PersonFile(kFourPersons));
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  ChartCommand Command(const std::string& file, int days = kDays) {
    ChartCommand command;
    command.action = ChartAction::kPlot;
    command.file = file;
    // Standard output has no ending to tell the format by, so it is PDF here unless the test sets
    // another one afterwards.
    command.plot_format = file == "-" ? PlotFormat::kPdf : PlotFormatOfName(file);
    command.date = kFirst;
    command.days = days;
    return command;
  }
  // The memory files keep all that was ever written to standard output, so the length before the
  // run marks where this run's part begins. The same files serve as the source of the persons and
  // the place for the plot.
  int Plot(const ChartCommand& command) {
    err_.str("");
    const std::size_t before = files_.standard_output().size();
    const int code = RunPlot(command, drawing_, files_, files_, clock_, err_);
    out_ = files_.standard_output().substr(before);
    return code;
  }
  // Plots to the named file and copies it into the folder for the tools.
  std::string PlotFile(const std::string& name, int days = kDays) {
    EXPECT_EQ(Plot(Command(name, days)), 0) << err_.str();
    const auto bytes = files_.FileBytes(name);
    EXPECT_TRUE(bytes.has_value());
    // The tools run as processes of their own and cannot see the memory files. The stream below is
    // a temporary, so the copy is written out and closed by the end of its statement.
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    return path;
  }
  // Each person's critical rhythms of each day, as --json --days has them.
  std::vector<std::vector<std::vector<int>>> JsonCriticalRhythms(int days = kDays) {
    ChartCommand command;
    command.action = ChartAction::kJson;
    command.date = kFirst;
    command.days = days;
    std::ostringstream out, err;
    EXPECT_EQ(RunReport(command, files_, clock_, out, err), 0);
    // Indexed by person and then by day; each entry lists its rhythm numbers in rising order,
    // which is the order the dots are nested in.
    std::vector<std::vector<std::vector<int>>> critical(kFourPersons.size(),
                                                        std::vector<std::vector<int>>(days));
    std::istringstream lines(out.str());
    int day = 0;
    for (std::string line; std::getline(lines, line); ++day) {
      const nlohmann::json json = nlohmann::json::parse(line);
      for (std::size_t p = 0; p < json["persons"].size(); ++p) {
        const char* names[] = {"physical", "emotional", "intellectual"};
        for (int r = 0; r < kRhythmCount; ++r) {
          if (json["persons"][p][names[r]] == 0)
            critical[p][static_cast<std::size_t>(day)].push_back(r);
        }
      }
    }
    // One line a day: a missing line would otherwise look like a day without critical rhythms.
    EXPECT_EQ(day, days);
    return critical;
  }

  testing::MemoryFiles files_;
  testing::VirtualClock clock_{{2026, 12, 31, 4}};
  plot::CairoPlotDrawing drawing_;
  // The standard output of the latest Plot call alone.
  std::string dir_, out_;
  std::ostringstream err_;
};

TEST_F(PlotDrawingTest, APdfPageForEachPersonWithItsCurvesAndCriticalDays) {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "pdffonts"}) {
    if (!HasTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  const std::string pdf = PlotFile("month.pdf");
  const auto [info, info_ok] = Output("pdfinfo '" + pdf + "'");
  ASSERT_TRUE(info_ok) << info;
  EXPECT_NE(info.find("\nPages:           4\n"), std::string::npos) << info;
  // A4 lying on its side; the pixel sizes checked further down follow from these points.
  EXPECT_NE(info.find("Page size:       841.89 x 595.28 pts (A4)"), std::string::npos) << info;

  // The fonts are in the file.
  const auto [fonts, fonts_ok] = Output("pdffonts '" + pdf + "'");
  std::istringstream font_lines(fonts);
  int embedded = 0;
  for (std::string line; std::getline(font_lines, line);) {
    // The heading and the row of dashes under it are not fonts.
    if (line.starts_with("name") || line.starts_with("---")) continue;
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    ASSERT_GE(words.size(), 6u) << line;
    // Counted from the end because a font's type can be two words, such as "CID TrueType", which
    // shifts the columns from the front. The last five words are embedded, subset, unicode and the
    // two numbers of the object ID.
    EXPECT_EQ(words[words.size() - 5], "yes") << "embedded: " << line;
    ++embedded;
  }
  EXPECT_GE(embedded, 1) << fonts;

  const auto critical = JsonCriticalRhythms();
  const auto rhythms = PlotRhythms();
  // At 144 pixels an inch and 72 points an inch, a point is two pixels: 841.89 by 595.28 points
  // become 1684 by 1191 pixels.
  constexpr double kPixelsPerPt = 2;  // pdftoppm -r 144
  for (int page = 1; page <= 4; ++page) {
    const std::size_t p = static_cast<std::size_t>(page - 1);
    const std::string range = " -f " + std::to_string(page) + " -l " + std::to_string(page);
    const auto [text, text_ok] = Output("pdftotext -enc UTF-8" + range + " '" + pdf + "' -");
    ASSERT_TRUE(text_ok);
    for (const std::string& expected :
         {kFourNames[p], std::string("Monday, March 1, 2027 to Sunday, April 4, 2027"),
          std::string("Physical"), std::string("Emotional"), std::string("Intellectual")}) {
      EXPECT_NE(text.find(expected), std::string::npos) << "page " << page << ": " << expected;
    }
    // The other persons' names must be absent, which shows that each page belongs to one person.
    for (std::size_t other = 0; other < kFourNames.size(); ++other) {
      if (other != p) {
        EXPECT_EQ(text.find(kFourNames[other]), std::string::npos) << page;
      }
    }

    const std::string base = dir_ + "/page";
    // With -singlefile the picture is named without a page number, so each page replaces the one
    // before and is read before the next is made.
    ASSERT_TRUE(
        Output("pdftoppm -r 144 -singlefile" + range + " '" + pdf + "' '" + base + "'").second);
    const Picture picture = ReadPpm(base + ".ppm");
    ASSERT_EQ(picture.width, 1684);
    ASSERT_EQ(picture.height, 1191);
    for (const PlotRhythm& rhythm : rhythms) {
      EXPECT_GT(picture.CountNear(RgbOf(rhythm.colour)), 2000)
          << "page " << page << " " << rhythm.name;
    }
    // A dot of each critical rhythm on the zero line, nested in rhythm order; no dot where
    // no rhythm is critical.
    int dots = 0;
    for (int day = 0; day < kDays; ++day) {
      const std::vector<int>& rhythms_of_day = critical[p][static_cast<std::size_t>(day)];
      // The layout's own functions give the places in points, so the test follows a change of the
      // layout, though not a dot drawn away from where the layout puts it.
      const double x = DayCentreX(day, kDays) * kPixelsPerPt, y = ValueY(0) * kPixelsPerPt;
      if (rhythms_of_day.empty()) {
        // Taken 3 points above the zero line, so that the line itself is not what is looked at.
        const Rgb above = picture.At(x, y - 3 * kPixelsPerPt);
        for (const PlotRhythm& rhythm : rhythms) {
          EXPECT_FALSE(Near(above, RgbOf(rhythm.colour))) << "page " << page << " day " << day;
        }
        continue;
      }
      // The dots share a centre and get smaller with n, so all but the last show as a ring. The
      // sample is taken halfway between the dot's edge and 0.8 points outside the next one: radii
      // of 5 and 3 points would give (5 + 3.8) / 2 = 4.4 points, or 8.8 pixels. The last dot is
      // looked at halfway to its edge.
      for (std::size_t n = 0; n < rhythms_of_day.size(); ++n) {
        const double outer = CriticalDotRadius(static_cast<int>(n), kDays);
        const double inner = n + 1 < rhythms_of_day.size()
                                 ? CriticalDotRadius(static_cast<int>(n) + 1, kDays) + 0.8
                                 : 0;
        const double at = (outer + inner) / 2 * kPixelsPerPt;
        const Rgb colour = RgbOf(rhythms[static_cast<std::size_t>(rhythms_of_day[n])].colour);
        // Above, left and right of the centre, in pixels; y grows downwards, so above is negative.
        for (const auto& [dx, dy] : {std::pair{0.0, -at}, {-at, 0.0}, {at, 0.0}}) {
          EXPECT_TRUE(Near(picture.At(x + dx, y + dy), colour))
              << "page " << page << " day " << day << " rhythm " << rhythms_of_day[n] << " at "
              << dx << "," << dy << ": " << picture.At(x + dx, y + dy).r << " "
              << picture.At(x + dx, y + dy).g << " " << picture.At(x + dx, y + dy).b;
        }
        ++dots;
      }
    }
    // Without a least number of dots, a page with no critical days at all would pass the loop
    // above.
    EXPECT_GE(dots, 4) << "page " << page;
  }
}

TEST_F(PlotDrawingTest, SvgIsValidXmlWithACurveOfPointsPerRhythmAndPerson) {
  const std::string svg = PlotFile("month.svg");
  if (HasTool("xmllint")) {
    const auto [lint, lint_ok] = Output("xmllint --noout '" + svg + "' 2>&1");
    // The XML check is left out where xmllint is missing; the rest of the test needs no tool.
    EXPECT_TRUE(lint_ok) << lint;
  }
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text.starts_with("<?xml")) << text.substr(0, 100);

  // The values of --json --days, person by person.
  const PlotData data = MakePlotData(common::ReadPersonFile(files_), StepDate(kFirst, 0), kDays);
  const auto rhythms = PlotRhythms();
  // The curves, by rhythm, in the order drawn (person by person). cairo leaves out the
  // points of a straight run, so a curve's corners are fewer than its days.
  std::vector<std::vector<std::vector<std::pair<double, double>>>> curves(kRhythmCount);
  // The exact text around the parts that are read: a path's style, the stroke colour in it, and
  // the coordinates directly after it.
  constexpr std::string_view kPath = "<path style=\"", kStroke = ";stroke:rgb(", kD = "\" d=\"";
  for (std::size_t at = text.find(kPath); at != std::string::npos; at = text.find(kPath, at + 1)) {
    const std::size_t style_end = text.find('"', at + kPath.size());
    const std::string style = text.substr(at + kPath.size(), style_end - at - kPath.size());
    const std::size_t stroke = style.find(kStroke);
    // Passes over paths that are not stroked, and those where something else stands between the
    // style and the coordinates.
    if (stroke == std::string::npos || text.compare(style_end, kD.size(), kD) != 0) continue;
    // stroke:rgb(66.666667%,0%,0%)
    std::istringstream percents(style.substr(stroke + kStroke.size()));
    double red = 0, green = 0, blue = 0;
    char sign, comma;
    // The two characters take in the percent sign and the comma between the numbers. A percentage
    // times 2.55 is the channel's value: 66.666667 gives 170.
    percents >> red >> sign >> comma >> green >> sign >> comma >> blue;
    const Rgb colour{static_cast<int>(std::lround(red * 2.55)),
                     static_cast<int>(std::lround(green * 2.55)),
                     static_cast<int>(std::lround(blue * 2.55))};
    const std::size_t d_start = style_end + kD.size();
    std::istringstream d(text.substr(d_start, text.find('"', d_start) - d_start));
    std::vector<std::pair<double, double>> points;
    std::string op;
    // Takes a letter and a point at a time, so "M 10 20 L 30 40" gives (10, 20) and (30, 40), and
    // stops at the first thing that does not fit, such as a closing Z.
    for (double x, y; d >> op >> x >> y;) points.emplace_back(x, y);
    // Not the legend's samples nor the dots: a curve spans the days.
    if (points.size() < 2 || std::abs(points.front().first - DayCentreX(0, kDays)) > 0.01 ||
        std::abs(points.back().first - DayCentreX(kDays - 1, kDays)) > 0.01) {
      continue;
    }
    for (int r = 0; r < kRhythmCount; ++r) {
      // The tolerance of 2 makes up for the rounding of the percentages, and is far smaller than
      // the one used for pixels.
      if (Near(colour, RgbOf(rhythms[static_cast<std::size_t>(r)].colour), 2)) {
        curves[static_cast<std::size_t>(r)].push_back(points);
      }
    }
  }
  for (int r = 0; r < kRhythmCount; ++r) {
    // With exactly four curves in drawing order, the index of a curve is the index of its person.
    ASSERT_EQ(curves[static_cast<std::size_t>(r)].size(), 4u) << "a curve per person, rhythm " << r;
    for (std::size_t p = 0; p < 4; ++p) {
      const auto& points = curves[static_cast<std::size_t>(r)][p];
      // Where the curve is at each day's x: the day's value (cairo moves each panel into
      // place with a transform, so the points are the panel's own).
      std::size_t segment = 0;
      // The days go from left to right, so the segment only moves forward. It stops at the last
      // but one point, so segment + 1 is there to be read, and the 0.01 allows for coordinates
      // rounded in the file.
      for (int n = 0; n < kDays; ++n) {
        const double x = DayCentreX(n, kDays);
        while (segment + 2 < points.size() && points[segment + 1].first < x - 0.01) ++segment;
        const auto& [x1, y1] = points[segment];
        const auto& [x2, y2] = points[segment + 1];
        // The height on the straight line between two corners: from (0, 10) to (20, 30), x = 5
        // gives 15. Two corners at the same x would divide by zero, so the first one's height is
        // taken.
        const double y = x2 - x1 < 1e-9 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        const double value =
            data.persons[p].values[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)];
        EXPECT_NEAR(y, ValueY(value), 0.01) << "person " << p << " rhythm " << r << " day " << n;
      }
    }
  }
}

// The contents of an SVG's <text> elements in document order, the markup characters read.
std::vector<std::string> SvgTexts(const std::string& svg) {
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text "); at != std::string::npos;
       at = svg.find("<text ", at + 1)) {
    // The text begins after the end of the opening tag, past its attributes.
    const std::size_t start = svg.find('>', at) + 1;
    std::string text = svg.substr(start, svg.find("</text>", start) - start);
    // The ampersand comes last: "&amp;lt;" has to become "&lt;", and would end up as "<" if the
    // ampersand were read first.
    for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                         {"&gt;", ">"},
                                         {"&quot;", "\""},
                                         {"&amp;", "&"}}) {
      // Goes on behind the character just put in, so an ampersand that was read is not taken as
      // the start of another escape.
      for (std::size_t e = text.find(escaped); e != std::string::npos;
           e = text.find(escaped, e + plain.size())) {
        text.replace(e, escaped.size(), plain);
      }
    }
    texts.push_back(text);
  }
  return texts;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The SVG's texts are text, in DejaVu Sans, not outlines of glyphs: a search finds them and
// an editor changes them. The markup characters of a name stay text too.
TEST_F(PlotDrawingTest, SvgTextsAreTextElementsInTheDejaVuFamily) {
  const std::string svg = ReadWhole(PlotFile("month.svg"));
  // cairo's own SVG text is made of glyph outlines kept as symbols and referred to by glyph names,
  // so neither word may occur.
  EXPECT_EQ(svg.find("<symbol"), std::string::npos) << "glyph outlines";
  EXPECT_EQ(svg.find("glyph"), std::string::npos) << "glyph outlines";
  // The family stands on a group, and the text elements inside inherit it, so the group has to
  // open before the first of them.
  const std::size_t group = svg.find("<g font-family=\"DejaVu Sans\"");
  ASSERT_NE(group, std::string::npos);
  EXPECT_LT(group, svg.find("<text "));
  const std::vector<std::string> texts = SvgTexts(svg);
  for (const std::string& expected :
       {kFourNames[0], kFourNames[1], kFourNames[2], kFourNames[3], std::string("Physical"),
        std::string("critical day (value 0)"), std::string("+100"),
        std::string("Biorhythms of 35 days: Monday, March 1, 2027 to Sunday, April 4, 2027")}) {
    // Compares whole elements: a label split over two text elements would not be found.
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  // Bold where the PDF has it: the name and the months.
  EXPECT_NE(svg.find("font-size=\"20\" font-weight=\"bold\" text-anchor=\"start\" "
                     "fill=\"#000000\">Unicorns R. Fictional</text>"),
            std::string::npos);

  // A name with all the markup characters SvgTexts knows. It is checked as written in the file,
  // escaped, and again as read back.
  files_.SetFile(common::kPersonFileName, PersonFile({"01011990x<Tom> & \"Jerry\""}));
  const std::string path = PlotFile("marked.svg");
  if (HasTool("xmllint")) {
    const auto [lint, lint_ok] = Output("xmllint --noout '" + path + "' 2>&1");
    EXPECT_TRUE(lint_ok) << lint;
  }
  const std::string marked = ReadWhole(path);
  EXPECT_NE(marked.find(">&lt;Tom&gt; &amp; &quot;Jerry&quot;</text>"), std::string::npos);
  const std::vector<std::string> marked_texts = SvgTexts(marked);
  EXPECT_NE(std::find(marked_texts.begin(), marked_texts.end(), "<Tom> & \"Jerry\""),
            marked_texts.end());
}

// Under the days: every month shown is named (in full, shortly, or by its year over many
// years), the first day's month too when only a few of its days are shown; and, where the
// days are wide enough, each day's weekday in two letters.
TEST_F(PlotDrawingTest, TheAxisNamesEveryMonthAndTheWeekdaysInTwoLetters) {
  // With one person the row of weekdays is there once, so it can be compared as a whole with the
  // days of the span.
  files_.SetFile(common::kPersonFileName, PersonFile({kFourPersons[0]}));
  struct Case {
    Date first;
    int days;
    // Set for the span so long that the axis names years in place of months.
    bool years_only;
  };
  // The starts leave little room for the first label: one day of December, or two of January.
  // Three days from 2028-02-27 stay within a leap February, and 3660 days from 2027-01-01 reach
  // January 7, 2037, so that year has to be named for seven days.
  const Case cases[] = {
      {{12, 31, 2026}, 35, false},  {{3, 1, 2027}, 35, false},    {{1, 30, 2027}, 63, false},
      {{11, 15, 2027}, 120, false}, {{12, 31, 2026}, 366, false}, {{2, 27, 2028}, 3, false},
      {{1, 1, 2027}, 3660, true},
  };
  // Indexed by the weekday number, in which Sunday is 0.
  constexpr std::array<std::string_view, 7> kTwoLetters = {"Su", "Mo", "Tu", "We",
                                                           "Th", "Fr", "Sa"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first.year) + "-" + std::to_string(c.first.month) + "-" +
                 std::to_string(c.first.day) + ", " + std::to_string(c.days) + " days");
    ChartCommand command = Command("axis.svg", c.days);
    command.date = c.first;
    ASSERT_EQ(Plot(command), 0) << err_.str();
    const auto bytes = files_.FileBytes("axis.svg").value();
    const std::vector<std::string> texts = SvgTexts(std::string(bytes.begin(), bytes.end()));
    const auto has = [&](const std::string& text) {
      return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    std::vector<std::string> weekdays_expected, weekdays_shown;
    // No month or year is 0, so the first day counts as a change and its month or year is looked
    // for too.
    int last_month = 0, last_year = 0;
    for (int n = 0; n < c.days; ++n) {
      const DateAndWeekday day = StepDate(c.first, n);
      weekdays_expected.emplace_back(kTwoLetters[static_cast<std::size_t>(day.weekday)]);
      const std::string year = std::to_string(day.date.year);
      if (c.years_only) {
        if (day.date.year != last_year) {
          EXPECT_TRUE(has(year)) << year;
        }
      } else if (day.date.month != last_month || day.date.year != last_year) {
        const std::string month = MonthName(day.date.month);
        const std::string short_month = month.substr(0, 3);
        // Any of the three forms will do, since the room for a label depends on the span.
        EXPECT_TRUE(has(month + " " + year) || has(short_month + " " + year) || has(short_month))
            << month << " " << year;
      }
      last_month = day.date.month;
      last_year = day.date.year;
    }
    for (const std::string& text : texts) {
      if (std::find(kTwoLetters.begin(), kTwoLetters.end(), text) != kTwoLetters.end()) {
        // Kept in document order, so the comparison below also shows that the weekdays run from
        // left to right without a gap.
        weekdays_shown.push_back(text);
      }
    }
    // From a day width of 15 on, each day has its two letters; below that there are none at all,
    // not some of them.
    if (plot::DayWidth(c.days) >= 15) {
      EXPECT_EQ(weekdays_shown, weekdays_expected);
    } else {
      EXPECT_TRUE(weekdays_shown.empty());
    }
  }
}

// cairo asks for an exact number of bytes, so a short read is an error and not the end of the
// data; a cut-off PNG then shows in the surface's status.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* stream = static_cast<std::istringstream*>(closure);
  stream->read(reinterpret_cast<char*>(data), length);
  return stream->gcount() == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
}

TEST_F(PlotDrawingTest, PngHasThePersonsStackedInTheRhythmColours) {
  ASSERT_EQ(Plot(Command("year.png", 366)), 0) << err_.str();
  const auto bytes = files_.FileBytes("year.png").value();
  // Built from the range of bytes, so that zero bytes in the PNG do not end the string.
  std::istringstream stream(std::string(bytes.begin(), bytes.end()));
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadBytes, &stream);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // The size fits four A4 pages on their side, one above the other, at 1.5 pixels a point: 841.89
  // * 1.5 is 1263 and 4 * 595.28 * 1.5 is 3572, rounded.
  EXPECT_EQ(width, 1263);
  EXPECT_EQ(height, 3572);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const auto rhythms = PlotRhythms();
  // Each person's panel has each rhythm's colour.
  for (int p = 0; p < 4; ++p) {
    std::vector<int> counts(kRhythmCount);
    // A quarter of the height for each person: 893 rows, so the second panel starts at row 893.
    for (int y = height * p / 4; y < height * (p + 1) / 4; ++y) {
      for (int x = 0; x < width; ++x) {
        // A pixel is a 32-bit number with red, green and blue in its lower three bytes, from high
        // to low. Rows are a stride apart, which cairo may make longer than width * 4.
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        const Rgb rgb{static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255),
                      static_cast<int>(pixel & 255)};
        for (int r = 0; r < kRhythmCount; ++r) {
          counts[static_cast<std::size_t>(r)] +=
              Near(rgb, RgbOf(rhythms[static_cast<std::size_t>(r)].colour), 24) ? 1 : 0;
        }
      }
    }
    for (int r = 0; r < kRhythmCount; ++r)
      EXPECT_GT(counts[static_cast<std::size_t>(r)], 5000) << p;
  }
  // Frees the pixels too, so data must not be used after this.
  cairo_surface_destroy(surface);
}

TEST_F(PlotDrawingTest, StandardOutputTakesEachFormat) {
  const struct {
    PlotFormat format;
    std::string start;
  } cases[] = {
      {PlotFormat::kPdf, "%PDF-"}, {PlotFormat::kSvg, "<?xml"}, {PlotFormat::kPng, "\x89PNG\r\n"}};
  for (const auto& c : cases) {
    ChartCommand command = Command("-");
    // Replaces the PDF that Command chose for standard output.
    command.plot_format = c.format;
    ASSERT_EQ(Plot(command), 0) << err_.str();
    // The three plots follow one another in the same memory, so this relies on out_ holding the
    // latest one alone.
    EXPECT_TRUE(out_.starts_with(c.start)) << c.start;
    EXPECT_GT(out_.size(), 10000u);
    // The dash means standard output and must not become a file of that name.
    EXPECT_FALSE(files_.HasFile("-"));
  }
}

TEST_F(PlotDrawingTest, FailuresLeaveTheEarlierFileAndSayWhy) {
  files_.SetFile("month.pdf", std::string_view("earlier"));
  // A full disk: the temporary file is refused, the earlier file stays.
  files_.SetCapacity(files_.FileBytes(common::kPersonFileName)->size() + 7 + 2000);
  EXPECT_EQ(Plot(Command("month.pdf")), 101);
  // The message has the name the user gave, although it was the temporary file that could not be
  // written.
  EXPECT_EQ(err_.str(), "orvant25: month.pdf: No space left on device\n") << err_.str();
  const auto kept = files_.FileBytes("month.pdf").value();
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier");

  // Lifts the limit again, so that the next failure can come from the missing person file alone.
  files_.SetCapacity(std::numeric_limits<std::size_t>::max());
  // No person file: its message, and nothing written.
  files_.RemoveFile(common::kPersonFileName);
  EXPECT_EQ(Plot(Command("new.pdf")), 1);
  EXPECT_NE(err_.str().find("CFG File not found"), std::string::npos);
  EXPECT_FALSE(files_.HasFile("new.pdf"));
}

}  // namespace
}  // namespace orvanta::chart
