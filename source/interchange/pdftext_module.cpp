// The PDF text module: Poppler's reading of a PDF file, reduced to the
// words of each page. Poppler is fuzzed upstream and does every step of
// reading the file itself; the module only passes its words on, page after
// page, on the calling thread.
#include "foundation/programmodule.h"
#include "interchange/pdftextmodule.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Poppler reports its errors through one process-wide function, which may
// run on the reading threads: messages wait here for the calling thread.
struct PendingMessages {
    std::mutex mutex;
    std::vector<std::string> messages;
};

void KeepMessage(const std::string& message, void* closure)
{
    auto* pending = static_cast<PendingMessages*>(closure);
    const std::lock_guard<std::mutex> lock(pending->mutex);
    pending->messages.push_back(message);
}

void PassMessages(PendingMessages& pending, const PdfTextSink& sink)
{
    std::vector<std::string> messages;
    {
        const std::lock_guard<std::mutex> lock(pending.mutex);
        messages.swap(pending.messages);
    }
    if (sink.log != nullptr) {
        for (const std::string& message : messages)
            sink.log(sink.closure, message.c_str());
    }
}

// Poppler's messages between reads go nowhere (its default prints them).
void Discard(const std::string&, void*) {}

// The UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD. Done
// here: Poppler's own conversion opens a converter for every word.
std::string Utf8(const poppler::ustring& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One page's words, the texts kept beside the boxes that point into them.
struct PageWords {
    std::vector<std::string> texts;
    std::vector<PdfTextWord> words;
    bool read = false;
};

void ReadPage(const poppler::document& document, int index, PageWords& page)
{
    std::unique_ptr<poppler::page> source(document.create_page(index));
    if (source == nullptr)
        return;
    for (const poppler::text_box& box : source->text_list(poppler::page::text_list_include_font)) {
        const poppler::rectf bounds = box.bbox();
        page.texts.push_back(Utf8(box.text()));
        page.words.push_back({nullptr, bounds.left(), bounds.top(), bounds.right(), bounds.bottom(),
                              box.has_font_info() ? box.get_font_size() : bounds.height(),
                              box.has_space_after() ? 1 : 0});
    }
}

void PassPage(int index, int count, PageWords& page, const PdfTextSink& sink)
{
    sink.page(sink.closure, index, count);
    for (size_t i = 0; i < page.words.size(); ++i) {
        page.words[i].text = page.texts[i].c_str();
        sink.word(sink.closure, &page.words[i]);
    }
    page = PageWords();
}

// A script's pages are read on a few threads at once, each with a document
// of its own over the same bytes; the calling thread passes the pages on in
// order as they are done. A short file is read on the calling thread.
constexpr int kPagesPerThread = 8;
constexpr unsigned kMostThreads = 4;

int ReadPages(const char* data, size_t size, const PdfTextSink& sink, PendingMessages& pending)
{
    // Poppler counts in int: larger files are no script.
    if (size > static_cast<size_t>(INT32_MAX))
        return kPdfTextUnreadable;
    const int length = static_cast<int>(size);
    std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(data, length));
    if (document == nullptr)
        return kPdfTextUnreadable;
    if (document->is_locked())
        return kPdfTextLocked;
    const int count = document->pages();
    const unsigned threads =
        std::min({kMostThreads, std::max(1u, std::thread::hardware_concurrency()),
                  static_cast<unsigned>(std::max(1, count / kPagesPerThread))});
    if (threads <= 1) {
        for (int index = 0; index < count; ++index) {
            PageWords page;
            ReadPage(*document, index, page);
            PassMessages(pending, sink);
            PassPage(index, count, page, sink);
        }
        return kPdfTextRead;
    }
    document.reset();

    std::vector<PageWords> pages(static_cast<size_t>(count));
    std::mutex mutex;
    std::condition_variable page_read;
    auto read_share = [&](unsigned first) {
        std::unique_ptr<poppler::document> own;
        try {
            own.reset(poppler::document::load_from_raw_data(data, length));
        } catch (...) {
        }
        for (int index = static_cast<int>(first); index < count; index += static_cast<int>(threads)) {
            PageWords page;
            try {
                if (own != nullptr)
                    ReadPage(*own, index, page);
            } catch (...) {
                page = PageWords();  // out of memory on this page: it shows nothing
            }
            page.read = true;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                pages[static_cast<size_t>(index)] = std::move(page);
            }
            page_read.notify_all();
        }
    };
    std::vector<std::thread> readers;
    for (unsigned t = 0; t < threads; ++t)
        readers.emplace_back(read_share, t);
    for (int index = 0; index < count; ++index) {
        PageWords page;
        {
            std::unique_lock<std::mutex> lock(mutex);
            page_read.wait(lock, [&] { return pages[static_cast<size_t>(index)].read; });
            page = std::move(pages[static_cast<size_t>(index)]);
        }
        PassMessages(pending, sink);
        PassPage(index, count, page, sink);
    }
    for (std::thread& reader : readers)
        reader.join();
    return kPdfTextRead;
}

}  // namespace

ORVANE_MODULE_EXPORT int OrvaneReadPdfText(const char* data, size_t size, const PdfTextSink* sink)
{
    PendingMessages pending;
    poppler::set_debug_error_function(&KeepMessage, &pending);
    int result = kPdfTextUnreadable;
    try {
        result = ReadPages(data, size, *sink, pending);
    } catch (...) {
        // Poppler ran out of memory on the file: it is no readable PDF.
        result = kPdfTextUnreadable;
    }
    poppler::set_debug_error_function(&Discard, nullptr);
    PassMessages(pending, *sink);
    return result;
}
