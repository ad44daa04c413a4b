// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/plot/cairo_plot_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "outputs/plot/plot_layout.h"

namespace orvanta::chart::plot {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

struct Grey {
  double level;
};
constexpr Grey kWeekendShade{0.90};
constexpr Grey kGridGrey{0.78};
constexpr Grey kFrameGrey{0.45};
// The chart screen's dark grey (its zero band and its shadows).
constexpr Grey kDarkGrey{1.0 / 3.0};
constexpr Grey kTextGrey{0.25};

constexpr double kCurveWidthPt = 1.6;
constexpr double kPointRadiusPt = 1.7;
constexpr double kPointsFromDayWidthPt = 9;  // days at least this wide show their points

// The scale at the left: the value lines and their labels.
struct ScaleLine {
  int value;
  std::string_view label;
};
constexpr std::array<ScaleLine, 5> kScale = {
    {{100, "+100"}, {50, "+50"}, {0, "0"}, {-50, "-50"}, {-100, "-100"}}};

// Which days of the month are numbered under the area, by how wide a day is drawn.
struct DayLabelRule {
  double from_day_width_pt;
  std::span<const int> month_days;  // empty: every day
  bool numbered = true;             // false: none
};
constexpr std::array<int, 15> kOddDays = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};
constexpr std::array<int, 6> kFifthDays = {1, 5, 10, 15, 20, 25};
constexpr std::array<int, 3> kTenthDays = {1, 10, 20};
constexpr std::array<int, 1> kFirstDays = {1};
constexpr std::array<DayLabelRule, 6> kDayLabelRules = {{
    {15, {}},
    {8, kOddDays},
    {3.2, kFifthDays},
    {1.4, kTenthDays},
    {0.6, kFirstDays},
    {0, {}, false},
}};
// The weekdays under the days, Sunday first (PlotDay::weekday).
constexpr std::array<std::string_view, 7> kWeekdayShortNames = {"Su", "Mo", "Tu", "We",
                                                                "Th", "Fr", "Sa"};
constexpr double kMonthsMarginPt = 12;  // from the panel's edges
constexpr int kShortestMonthDays = 28;
// The months are named in full, shortly, or only the years, as the widest name fits.
constexpr std::string_view kLongestMonthText = "September 0000";
constexpr std::string_view kLongestShortMonthText = "Sep";
constexpr double kMonthGapPt = 6;
// Over years the weekends would be a grey tint and the critical days' numbers a blur.
constexpr double kWeekendsFromDayWidthPt = 0.9;
constexpr double kCriticalNumbersFromDayWidthPt = 1.0;
constexpr double kWeekdayLettersFromDayWidthPt = 15;

// Where the critical day's number goes: below the zero line, a row for each rhythm.
constexpr double kCriticalLabelFirstRowPt = 15;
constexpr double kCriticalLabelRowPt = 9;

using Context = cairo_t;

// cairo's SVG surface writes each glyph as an outline, which no search finds and no editor
// changes as text; so in an SVG the texts are kept here as they are drawn, and written as
// <text> elements of their own over what cairo drew. A context drawing an SVG carries them
// as its user data.
enum class Align { kLeft, kCentre, kRight };
struct SvgText {
  std::string text;
  double x, y;  // the anchor on the baseline, in the SVG's coordinates
  double size_pt;
  bool bold;
  Align align;
  double red, green, blue;
};
struct SvgTexts {
  double size_pt = 10;
  bool bold = false;
  std::vector<SvgText> texts;
};
const cairo_user_data_key_t kSvgTextsKey{};

SvgTexts* SvgTextsOf(Context* cr) {
  return static_cast<SvgTexts*>(cairo_get_user_data(cr, &kSvgTextsKey));
}

void SetGrey(Context* cr, Grey grey) {
  cairo_set_source_rgb(cr, grey.level, grey.level, grey.level);
}

void SetColour(Context* cr, const PlotColour& colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void Font(Context* cr, double size_pt, bool bold = false) {
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_pt);
  if (SvgTexts* svg = SvgTextsOf(cr)) {
    svg->size_pt = size_pt;
    svg->bold = bold;
  }
}

double TextWidth(Context* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// Draws text with its baseline at y, in the source colour; returns where it starts and ends.
std::pair<double, double> Text(Context* cr, const std::string& text, double x, double y,
                               Align align = Align::kLeft) {
  const double width = TextWidth(cr, text);
  const double left = align == Align::kLeft     ? x
                      : align == Align::kCentre ? x - width / 2
                                                : x - width;
  if (SvgTexts* svg = SvgTextsOf(cr)) {
    double anchor_x = x, anchor_y = y;
    cairo_user_to_device(cr, &anchor_x, &anchor_y);
    SvgText kept{text, anchor_x, anchor_y, svg->size_pt, svg->bold, align, 0, 0, 0};
    double alpha = 1;
    cairo_pattern_get_rgba(cairo_get_source(cr), &kept.red, &kept.green, &kept.blue, &alpha);
    svg->texts.push_back(std::move(kept));
  } else {
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text.c_str());
  }
  return {left, left + width};
}

// A text centred at x on white, readable over the curves (a box is far smaller in a PDF
// than an outline of the glyphs).
void BoxedText(Context* cr, const std::string& text, double x, double y, const PlotColour& colour) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double left = x - extents.x_advance / 2;
  cairo_rectangle(cr, left + extents.x_bearing - 1, y + extents.y_bearing - 1, extents.width + 2,
                  extents.height + 2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  SetColour(cr, colour);
  Text(cr, text, x, y, Align::kCentre);
}

void Line(Context* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

void Dot(Context* cr, double x, double y, double radius, const PlotColour& colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, radius + 0.8, 0, 2 * 3.14159265358979);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * 3.14159265358979);
  SetColour(cr, colour);
  cairo_fill(cr);
}

// The heading: the name, the birth date, the span of days; the legend on the right.
void DrawHeading(Context* cr, const PlotData& plot, const PlotPerson& person) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  Font(cr, 20, true);
  Text(cr, person.name, kAreaLeftPt - 40, 56);
  Font(cr, 11);
  SetGrey(cr, kTextGrey);
  Text(cr, person.birth_line, kAreaLeftPt - 40, 76);
  Text(cr, plot.title + ": " + plot.dates_line, kAreaLeftPt - 40, 93);

  // The rhythms in one column, the marks in the next.
  constexpr double kLegendLeftPt = 556, kMarksLeftPt = 676, kFirstRowPt = 50, kRowPt = 17;
  constexpr double kSampleWidthPt = 22;
  Font(cr, 10);
  for (std::size_t r = 0; r < plot.rhythms.size(); ++r) {
    const double y = kFirstRowPt + static_cast<double>(r) * kRowPt;
    SetColour(cr, plot.rhythms[r].colour);
    cairo_set_line_width(cr, kCurveWidthPt * 1.5);
    Line(cr, kLegendLeftPt, y - 3.5, kLegendLeftPt + kSampleWidthPt, y - 3.5);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, std::string(plot.rhythms[r].name), kLegendLeftPt + kSampleWidthPt + 6, y);
  }
  const double centre_x = kMarksLeftPt + kSampleWidthPt / 2;
  // A critical day: the three dots as they nest, with a day number.
  for (std::size_t r = 0; r < plot.rhythms.size(); ++r) {
    Dot(cr, centre_x, kFirstRowPt - 3.5, kCriticalDotRadiusPt[r], plot.rhythms[r].colour);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, "critical day (value 0)", kMarksLeftPt + kSampleWidthPt + 6, kFirstRowPt);
  SetGrey(cr, kWeekendShade);
  cairo_rectangle(cr, kMarksLeftPt + 4, kFirstRowPt + kRowPt - 11, kSampleWidthPt - 8, 12);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, "Saturday and Sunday", kMarksLeftPt + kSampleWidthPt + 6, kFirstRowPt + kRowPt);
  SetGrey(cr, kDarkGrey);
  const double dash[] = {3, 2};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1.2);
  Line(cr, centre_x, kFirstRowPt + 2 * kRowPt - 11, centre_x, kFirstRowPt + 2 * kRowPt + 1);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, "chart day", kMarksLeftPt + kSampleWidthPt + 6, kFirstRowPt + 2 * kRowPt);
}

const DayLabelRule& DayLabelRuleFor(double day_width_pt) {
  for (const DayLabelRule& rule : kDayLabelRules) {
    if (day_width_pt >= rule.from_day_width_pt) return rule;
  }
  return kDayLabelRules.back();
}

bool Labelled(const DayLabelRule& rule, int month_day) {
  return rule.month_days.empty() || std::find(rule.month_days.begin(), rule.month_days.end(),
                                              month_day) != rule.month_days.end();
}

// The weekends, the value lines and the frame of the area, the day and month labels below.
void DrawGround(Context* cr, const PlotData& plot) {
  const int days = static_cast<int>(plot.days.size());
  const double day_width = DayWidth(days);
  SetGrey(cr, kWeekendShade);
  for (int n = 0; day_width >= kWeekendsFromDayWidthPt && n < days; ++n) {
    if (!plot.days[static_cast<std::size_t>(n)].weekend) continue;
    cairo_rectangle(cr, DayCentreX(n, days) - day_width / 2, kAreaTopPt, day_width,
                    kAreaBottomPt - kAreaTopPt);
  }
  cairo_fill(cr);

  Font(cr, 9);
  for (const ScaleLine& line : kScale) {
    const double y = ValueY(line.value);
    if (line.value == 0) {
      SetGrey(cr, kDarkGrey);
      cairo_set_line_width(cr, 1.0);
    } else {
      SetGrey(cr, kGridGrey);
      cairo_set_line_width(cr, 0.5);
    }
    Line(cr, kAreaLeftPt, y, kAreaRightPt, y);
    SetGrey(cr, kTextGrey);
    Text(cr, std::string(line.label), kAreaLeftPt - 6, y + 3.2, Align::kRight);
  }
  SetGrey(cr, kFrameGrey);
  cairo_set_line_width(cr, 0.75);
  cairo_rectangle(cr, kAreaLeftPt, kAreaTopPt, kAreaRightPt - kAreaLeftPt,
                  kAreaBottomPt - kAreaTopPt);
  cairo_stroke(cr);

  // Ticks and numbers under the days, the month names below them, none over another.
  const DayLabelRule& rule = DayLabelRuleFor(day_width);
  const bool weekday_letters = day_width >= kWeekdayLettersFromDayWidthPt;
  const double number_y = kAreaBottomPt + 12, letter_y = number_y + 10;
  const double month_y = (weekday_letters ? letter_y : number_y) + 14;
  double number_end = -1e9;
  // A month's names, the longest first, as wide as the days allow: in full ("January 2027",
  // then "Jan 2027"), shortly ("Jan 2027" on the first day and in January, then "Jan"), or only
  // the years.
  struct MonthLabel {
    std::vector<std::string> names;
    double left;  // where its first day begins
  };
  std::vector<MonthLabel> months;
  Font(cr, 9, true);
  const auto fits = [&](std::string_view widest) {
    return TextWidth(cr, std::string(widest)) + kMonthGapPt <= kShortestMonthDays * day_width;
  };
  const bool full_names = fits(kLongestMonthText), short_names = fits(kLongestShortMonthText);
  cairo_set_line_width(cr, 0.5);
  for (int n = 0; n < days; ++n) {
    const PlotDay& day = plot.days[static_cast<std::size_t>(n)];
    const double x = DayCentreX(n, days);
    SetGrey(cr, kFrameGrey);
    if (rule.numbered && (Labelled(rule, day.date.day) || n == 0)) {
      Line(cr, x, kAreaBottomPt, x, kAreaBottomPt + 3);
      Font(cr, 8);
      const double half = TextWidth(cr, day.day_text) / 2;
      if (x - half > number_end + 2) {
        SetGrey(cr, kTextGrey);
        number_end = Text(cr, day.day_text, x, number_y, Align::kCentre).second;
      }
    }
    if (weekday_letters) {
      Font(cr, 7);
      SetGrey(cr, day.weekend ? kTextGrey : kFrameGrey);
      Text(cr, std::string(kWeekdayShortNames[static_cast<std::size_t>(day.weekday % 7)]), x,
           letter_y, Align::kCentre);
    }
    if (day.month_text.empty() || (!short_names && n > 0 && day.date.month != 1)) continue;
    const std::string month_only = day.short_month_text.substr(0, 3);
    std::vector<std::string> names;
    if (full_names) {
      names = {day.month_text, day.short_month_text};
    } else if (short_names) {
      names = {day.short_month_text};
    } else {
      names = {std::to_string(day.date.year)};
    }
    if (names.back() != month_only && (full_names || short_names)) names.push_back(month_only);
    months.push_back({std::move(names), x - day_width / 2});
  }
  // Each name stands at its month's first day, or to the left of it, to end before the next
  // month's (the first day's month may show one day only), in the longest form that leaves a
  // gap to the name before it.
  Font(cr, 9, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  double month_end = kMonthsMarginPt - kMonthGapPt;
  for (std::size_t n = 0; n < months.size(); ++n) {
    const double limit =
        n + 1 < months.size() ? months[n + 1].left - kMonthGapPt : kPanelWidthPt - kMonthsMarginPt;
    for (const std::string& name : months[n].names) {
      double left = months[n].left;
      const double width = TextWidth(cr, name);
      // Moved, a name keeps twice the gap to the next, so that the two do not read as one.
      if (left + width > limit) left = limit - kMonthGapPt - width;
      if (left < month_end + kMonthGapPt) continue;
      month_end = Text(cr, name, left, month_y).second;
      break;
    }
  }
}

void DrawChartDayLine(Context* cr, int days) {
  SetGrey(cr, kDarkGrey);
  const double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1.2);
  const double x = DayCentreX(0, days);
  Line(cr, x, kAreaTopPt, x, kAreaBottomPt);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawCurves(Context* cr, const PlotData& plot, const PlotPerson& person) {
  const int days = static_cast<int>(plot.days.size());
  cairo_set_line_width(cr, kCurveWidthPt);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const bool points = DayWidth(days) >= kPointsFromDayWidthPt || days == 1;
  for (std::size_t r = 0; r < plot.rhythms.size(); ++r) {
    const std::vector<std::int16_t>& values = person.values[r];
    SetColour(cr, plot.rhythms[r].colour);
    for (int n = 0; n < static_cast<int>(values.size()); ++n) {
      cairo_line_to(cr, DayCentreX(n, days), ValueY(values[static_cast<std::size_t>(n)]));
    }
    cairo_stroke(cr);
    if (!points) continue;
    for (int n = 0; n < static_cast<int>(values.size()); ++n) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, DayCentreX(n, days), ValueY(values[static_cast<std::size_t>(n)]),
                kPointRadiusPt, 0, 2 * 3.14159265358979);
    }
    cairo_fill(cr);
  }
}

// A dot for each critical rhythm on the zero line, the day of the month below it.
void DrawCriticalDays(Context* cr, const PlotData& plot, const PlotPerson& person) {
  const int days = static_cast<int>(plot.days.size());
  int nested = 0;  // the dots drawn already on this day
  for (std::size_t n = 0; n < person.critical_days.size(); ++n) {
    const PlotCriticalDay& critical = person.critical_days[n];
    if (n == 0 || person.critical_days[n - 1].day_index != critical.day_index) nested = 0;
    const auto r = static_cast<std::size_t>(critical.rhythm);
    Dot(cr, DayCentreX(critical.day_index, days), ValueY(0), CriticalDotRadius(nested++, days),
        plot.rhythms[r].colour);
  }
  if (DayWidth(days) < kCriticalNumbersFromDayWidthPt) return;
  Font(cr, 7.5, true);
  for (const PlotCriticalDay& critical : person.critical_days) {
    const auto r = static_cast<std::size_t>(critical.rhythm);
    BoxedText(cr, plot.days[static_cast<std::size_t>(critical.day_index)].day_text,
              DayCentreX(critical.day_index, days),
              ValueY(0) + kCriticalLabelFirstRowPt + static_cast<double>(r) * kCriticalLabelRowPt,
              plot.rhythms[r].colour);
  }
}

void DrawPanel(Context* cr, const PlotData& plot, const PlotPerson& person) {
  DrawHeading(cr, plot, person);
  DrawGround(cr, plot);
  DrawChartDayLine(cr, static_cast<int>(plot.days.size()));
  cairo_save(cr);
  cairo_rectangle(cr, kAreaLeftPt, kAreaTopPt - 4, kAreaRightPt - kAreaLeftPt,
                  kAreaBottomPt - kAreaTopPt + 8);
  cairo_clip(cr);
  DrawCurves(cr, plot, person);
  DrawCriticalDays(cr, plot, person);
  cairo_restore(cr);
}

// Hands cairo's output to the sink; an exception must not cross cairo's C frames.
struct SinkWriter {
  const PlotSink* sink;
  bool refused = false;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* writer = static_cast<SinkWriter*>(closure);
  if (writer->refused) return CAIRO_STATUS_WRITE_ERROR;
  try {
    writer->refused =
        !(*writer->sink)(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (...) {
    writer->refused = true;
  }
  return writer->refused ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// Text as XML character data: the markup characters escaped, and the characters that XML 1.0
// does not allow (controls) left out.
void AppendXmlText(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
}

// The texts as SVG text elements, in the family that cairo drew them in elsewhere.
std::string SvgTextElements(const SvgTexts& svg) {
  std::string out = "<g font-family=\"";
  out += kFontFamily;
  out += "\" xml:space=\"preserve\">\n";
  char number[256];
  for (const SvgText& text : svg.texts) {
    const char* anchor = text.align == Align::kLeft     ? "start"
                         : text.align == Align::kCentre ? "middle"
                                                        : "end";
    std::snprintf(number, sizeof number,
                  "<text x=\"%.3f\" y=\"%.3f\" font-size=\"%g\"%s text-anchor=\"%s\" "
                  "fill=\"#%02x%02x%02x\">",
                  text.x, text.y, text.size_pt, text.bold ? " font-weight=\"bold\"" : "", anchor,
                  static_cast<unsigned>(std::lround(text.red * 255)),
                  static_cast<unsigned>(std::lround(text.green * 255)),
                  static_cast<unsigned>(std::lround(text.blue * 255)));
    out += number;
    AppendXmlText(out, text.text);
    out += "</text>\n";
  }
  out += "</g>\n";
  return out;
}

struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using ContextPtr = std::unique_ptr<cairo_t, ContextFree>;

std::string Problem(cairo_status_t status, const SinkWriter& writer) {
  if (writer.refused) return "the file could not be written";
  return status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
}

Surface MakeSurface(PlotFormat format, double height_pt, SinkWriter& writer) {
  switch (format) {
    case PlotFormat::kPdf: {
      Surface surface(
          cairo_pdf_surface_create_for_stream(WriteToSink, &writer, kPanelWidthPt, kPanelHeightPt));
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Orvanta");
      return surface;
    }
    case PlotFormat::kSvg:
      return Surface(
          cairo_svg_surface_create_for_stream(WriteToSink, &writer, kPanelWidthPt, height_pt));
    case PlotFormat::kPng:
      return Surface(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(kPanelWidthPt * kPngPixelsPerPt + 0.5),
          static_cast<int>(height_pt * kPngPixelsPerPt + 0.5)));
  }
  return nullptr;
}

}  // namespace

std::string CairoPlotDrawing::Draw(const PlotData& plot, PlotFormat format, const PlotSink& sink) {
  // cairo's SVG is held back until its texts are added before its end.
  std::string svg_file;
  const PlotSink keep_svg = [&svg_file](std::string_view bytes) {
    svg_file.append(bytes);
    return true;
  };
  SvgTexts svg_texts;
  SinkWriter writer{format == PlotFormat::kSvg ? &keep_svg : &sink};
  const double height_pt =
      format == PlotFormat::kPdf
          ? kPanelHeightPt
          : kPanelHeightPt * static_cast<double>(std::max<std::size_t>(plot.persons.size(), 1));
  const Surface surface = MakeSurface(format, height_pt, writer);
  if (const cairo_status_t status = cairo_surface_status(surface.get())) {
    return Problem(status, writer);
  }
  if (format == PlotFormat::kPdf) {
    const std::string title = plot.title + ": " + plot.dates_line;
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  }
  {
    const ContextPtr context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    if (format == PlotFormat::kSvg) cairo_set_user_data(cr, &kSvgTextsKey, &svg_texts, nullptr);
    if (format == PlotFormat::kPng) cairo_scale(cr, kPngPixelsPerPt, kPngPixelsPerPt);
    if (format != PlotFormat::kPdf) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
    }
    for (std::size_t n = 0; n < plot.persons.size(); ++n) {
      if (format == PlotFormat::kPdf) {
        DrawPanel(cr, plot, plot.persons[n]);
        cairo_show_page(cr);
        continue;
      }
      cairo_save(cr);
      cairo_translate(cr, 0, static_cast<double>(n) * kPanelHeightPt);
      if (n > 0) {
        SetGrey(cr, kGridGrey);
        cairo_set_line_width(cr, 1);
        Line(cr, 20, 0, kPanelWidthPt - 20, 0);
      }
      DrawPanel(cr, plot, plot.persons[n]);
      cairo_restore(cr);
    }
    if (const cairo_status_t status = cairo_status(cr)) return Problem(status, writer);
  }
  if (format == PlotFormat::kPng) {
    cairo_surface_flush(surface.get());
    return Problem(cairo_surface_write_to_png_stream(surface.get(), WriteToSink, &writer), writer);
  }
  cairo_surface_finish(surface.get());
  const std::string problem = Problem(cairo_surface_status(surface.get()), writer);
  if (format != PlotFormat::kSvg || !problem.empty()) return problem;
  const std::size_t end = svg_file.rfind("</svg>");
  if (end == std::string::npos) return "cairo wrote no SVG";
  svg_file.insert(end, SvgTextElements(svg_texts));
  bool written = false;
  try {
    written = sink(svg_file);
  } catch (...) {
    written = false;
  }
  return written ? "" : "the file could not be written";
}

}  // namespace orvanta::chart::plot
