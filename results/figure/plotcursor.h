// Reading the plot at one sample: where the cursor stands (by the pointer,
// a touch or the keyboard), what it reads there, in words and in the small
// box beside its line, and where the line and the box are drawn. The
// numbers are the model's own samples: the lower edge is the bottom layer's
// thickness, the gap between the edges the core the layers have not yet
// reached.
#pragma once

#include "model/solution.h"
#include "results/figure/axislimits.h"
#include "results/figure/figurelayout.h"

#include <optional>

#include <string>
#include <vector>

namespace results::figure {

// What the flow is at a sample: by its local Reynolds number, until the
// layers have met; from there on the flow is fully developed.
enum class Flow { Laminar, Transition, Turbulent, FullyDeveloped };

struct CursorReading
{
    int sample; // x = sample × 1 mm
    double x;   // m
    double Rex; // the local Reynolds number
    Flow flow;
    double layer; // m, the bottom layer's thickness (the lower edge); 0 at the inlet
    double core;  // m, the gap the layers leave free; 0 once they have met
};

// The reading at `sample` of the result shown (0 <= sample < 70,000).
CursorReading readingAt(const model::Solution &solution, int sample);

// What a screen reader says of it: "3.150 m: Reynolds number 200,000,
// transitional, layer 35.2 mm, core 429.6 mm", or past the meeting point
// "..., fully developed, layer 250.0 mm, the layers have met".
std::string readingText(const CursorReading &reading);

// The lines of the box beside the cursor's line: x, Rex, the flow, the
// layer, the core (or that the layers have met).
std::vector<std::string> readingLines(const CursorReading &reading);

// The samples the cursor may stand on when the plot shows x limits `x`:
// every one whose position lies within them.
struct SampleRange
{
    int first;
    int last;
};
SampleRange cursorRange(const AxisLimits &x);

// The sample nearest a point of the plot `column` plot pixels from its left,
// kept within the range of the x limits.
int sampleAtColumn(const AxisLimits &x, double column);

// The keyboard's moves: a centimetre (1 cm, Left and Right), a millimetre
// (Shift), half a metre (Page Up, Page Down), and the ends of the span
// (Home, End).
enum class CursorMove { Back, Forward, FineBack, FineForward, PageBack, PageForward, Start, End };
int movedSample(int sample, CursorMove move, SampleRange range);

// The sample under a point of the figure (figure pixels, in either
// orientation), within the range of the x limits; none off the plot area.
std::optional<int> sampleAtFigurePoint(const AxisLimits &x, double fx, double fy,
                                       Orientation orientation);

// Where the cursor is drawn: a thin line across the plot area at the sample
// (down it in landscape, across it in portrait), and the box of text beside
// it, inside the plot area, on the side with room, clear of the line and so
// of the points it reads. In the plot's pixels (landscape: from the plot's
// top-left corner) or the portrait figure's; originX, originY say where
// those pixels begin in the figure.
struct CursorView
{
    double lineX1, lineY1, lineX2, lineY2;
    double boxX, boxY, boxWidth, boxHeight;
    double textX;         // where each line of text starts
    double firstBaseline; // the first line's baseline
    double lineHeight;    // between baselines
    double fontPx;        // the text's size
    std::vector<std::string> lines;
    double originX, originY;
};

// The view of `reading` on a plot of limits `x` by `y` (m).
CursorView cursorView(const CursorReading &reading, const AxisLimits &x, const AxisLimits &y,
                      double H, Orientation orientation = Orientation::Landscape);

} // namespace results::figure
