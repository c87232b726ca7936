// How much text a PDF file's content streams show, measured before Poppler
// reads the pages. Poppler keeps every character a page shows, with its
// box and font, until the page is done: a small file whose compressed
// stream shows a character a million times takes most of a gigabyte. No
// script page shows more than a few thousand characters.
//
// The file's streams are found by their "stream" keywords and the
// dictionaries before them, uncompressed where they are plain or
// Flate-compressed, and the bytes of the strings they hold are counted.
// Streams under other filters, encrypted ones and those of images, fonts,
// object streams and metadata are not counted.
#pragma once

#include <cstddef>
#include <string>

// The most string bytes one content stream may show: far more than a
// page of a script holds, two bytes a character included.
inline constexpr size_t kMaxPdfShownBytesPerStream = 100000;

// Whether one of the file's streams shows more than limit bytes of strings.
bool PdfStreamShowsMoreThan(const std::string& bytes, size_t limit);
