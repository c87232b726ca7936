// The PDF module's entry point ("liborvane_pdf.so", built from
// pdfrewrite_module.cpp): qpdf and its libraries load only when the program
// first writes a PDF file.
#pragma once

#include <cstddef>

inline constexpr char kPdfModule[] = "liborvane_pdf.so";

// A note as RewritePdf carries it, its text in UTF-8.
struct PdfModuleNote {
    size_t page;
    double x;
    double y;
    double width;
    double height;
    const char* text;
};

// Reads the PDF at source and writes it to target, encrypted when the
// password is not empty, with the notes as text annotations. Names and
// password in UTF-8. Returns 1 when written; otherwise 0, with the reason
// (never the password) in error.
using RewritePdfFunction = int(const char* source, const char* target, const char* password,
                               const PdfModuleNote* notes, size_t note_count, char* error,
                               size_t error_size);
inline constexpr char kRewritePdfName[] = "OrvaneRewritePdf";
