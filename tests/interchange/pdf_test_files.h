// PDF files written by hand for the PDF import's tests, from the format's
// public description: one Courier font (WinAnsiEncoding, no embedded
// program), a page per content stream, and a cross-reference table with the
// objects' true offsets. Text is placed with its baseline at a distance
// from the page's top, in points, as a typed script places it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A PDF literal string of the text: backslash and parentheses escaped.
inline std::string PdfLiteral(const std::string& text)
{
    std::string out = "(";
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// A content-stream fragment that shows text at x, with its baseline y
// points below the top of a Letter page.
inline std::string PdfTextAt(double x, double y_from_top, const std::string& text, double size = 12)
{
    char position[96];
    std::snprintf(position, sizeof position, "BT /F1 %g Tf %g %g Td ", size, x, 792 - y_from_top);
    return std::string(position) + PdfLiteral(text) + " Tj ET\n";
}

// The lines of a typed script page: each (x, text) one line of 12 points
// below the one before, starting one inch from the top; an empty text is
// a blank line.
struct PdfLine {
    double x;
    std::string text;
};

inline std::string PdfPage(const std::vector<PdfLine>& lines)
{
    std::string content;
    double y = 72;
    for (const PdfLine& line : lines) {
        if (!line.text.empty())
            content += PdfTextAt(line.x, y, line.text);
        y += 12;
    }
    return content;
}

// A whole file whose pages hold the given content streams (uncompressed).
// extra_objects are appended as objects of their own, numbered after the
// pages' objects; page_extra goes into every page dictionary (resources of
// images, say).
inline std::string MinimalPdf(const std::vector<std::string>& pages,
                              const std::vector<std::string>& extra_objects = {},
                              const std::string& page_extra = std::string())
{
    std::vector<std::string> objects;
    std::string kids;
    for (size_t i = 0; i < pages.size(); ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
                      " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    for (size_t i = 0; i < pages.size(); ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << "
                          "/F1 3 0 R >> " +
                          page_extra + " >> /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(pages[i].size()) + " >>\nstream\n" + pages[i] +
                          "\nendstream");
    }
    for (const std::string& extra : extra_objects)
        objects.push_back(extra);

    std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        file += entry;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return file;
}
