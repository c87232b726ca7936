// The context that layout measures text on: a graphics context on a small
// image surface of its own. It measures exactly as a memory context does
// (the same cairo text path), but unlike a memory context it never asks
// for the desktop's default font, whose first look-up loads the whole
// toolkit theme: a process that lays out before it shows a window (and a
// document opened before the first paint) does not pay for that.
//
// It starts without a font: callers measure with the font they pass or
// set, as layout always does.
#pragma once

#include <memory>

class wxDC;

std::unique_ptr<wxDC> CreateTextMeasuringContext();
