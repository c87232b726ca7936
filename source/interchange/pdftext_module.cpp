// The PDF text module: Poppler's reading of a PDF file, reduced to the
// words of each page. Poppler is fuzzed upstream and does every step of
// reading the file itself; the module only passes its words on.
#include "foundation/programmodule.h"
#include "interchange/pdftextmodule.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void LogToSink(const std::string& message, void* closure)
{
    const auto* sink = static_cast<const PdfTextSink*>(closure);
    if (sink->log != nullptr)
        sink->log(sink->closure, message.c_str());
}

// Poppler's messages between reads go nowhere (its default prints them).
void Discard(const std::string&, void*) {}

std::string Utf8(const poppler::ustring& text)
{
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

int ReadPages(const char* data, size_t size, const PdfTextSink& sink)
{
    // Poppler counts in int: larger files are no script.
    if (size > static_cast<size_t>(INT32_MAX))
        return kPdfTextUnreadable;
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(data, static_cast<int>(size)));
    if (document == nullptr)
        return kPdfTextUnreadable;
    if (document->is_locked())
        return kPdfTextLocked;
    const int count = document->pages();
    for (int index = 0; index < count; ++index) {
        std::unique_ptr<poppler::page> page(document->create_page(index));
        sink.page(sink.closure, index, count);
        if (page == nullptr)
            continue;
        for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
            const std::string text = Utf8(box.text());
            const poppler::rectf bounds = box.bbox();
            PdfTextWord word{text.c_str(),
                             bounds.left(),
                             bounds.top(),
                             bounds.right(),
                             bounds.bottom(),
                             box.has_font_info() ? box.get_font_size() : bounds.height(),
                             box.has_space_after() ? 1 : 0};
            sink.word(sink.closure, &word);
        }
    }
    return kPdfTextRead;
}

}  // namespace

ORVANE_MODULE_EXPORT int OrvaneReadPdfText(const char* data, size_t size, const PdfTextSink* sink)
{
    poppler::set_debug_error_function(&LogToSink, const_cast<PdfTextSink*>(sink));
    int result = kPdfTextUnreadable;
    try {
        result = ReadPages(data, size, *sink);
    } catch (...) {
        // Poppler ran out of memory on the file: it is no readable PDF.
        result = kPdfTextUnreadable;
    }
    poppler::set_debug_error_function(&Discard, nullptr);
    return result;
}
