// The PDF text module's entry point ("liborvane_pdftext.so", built from
// pdftext_module.cpp): Poppler and its libraries load only when the program
// first imports a PDF file. Poppler parses the file (cross-reference table,
// object streams, filters, decryption), interprets the page contents with
// their fonts and character maps, and hands back each page's words, in
// reading order, with their boxes; the import builds lines from them.
#pragma once

#include <cstddef>

inline constexpr char kPdfTextModule[] = "liborvane_pdftext.so";

// One word of a page. Boxes are in points from the page's top left corner,
// y growing down the page.
struct PdfTextWord {
    const char* text;  // UTF-8
    double left;
    double top;
    double right;
    double bottom;
    double font_size;  // on the page, after every transformation
    int space_after;   // 1 when the word is followed by a space on its line
};

// Where the words go. page runs before the words of each page (index from
// 0, and the number of pages); log takes Poppler's own error messages.
struct PdfTextSink {
    void* closure;
    void (*page)(void* closure, int index, int count);
    void (*word)(void* closure, const PdfTextWord* word);
    void (*log)(void* closure, const char* message);
};

// How a read ended.
enum PdfTextResult : int {
    kPdfTextRead = 0,        // every page was read (it may have held no words)
    kPdfTextUnreadable = 1,  // the bytes are no PDF Poppler can open
    kPdfTextLocked = 2,      // the file needs a password to be read
};

// Reads the PDF held in data and reports its pages' words to the sink.
// Returns a PdfTextResult.
using ReadPdfTextFunction = int(const char* data, size_t size, const PdfTextSink* sink);
inline constexpr char kReadPdfTextName[] = "OrvaneReadPdfText";
