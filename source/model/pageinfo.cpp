#include "model/pageinfo.h"

#include "model/paragraph.h"
#include "model/paginator.h"
#include "model/screenplay.h"

#include <algorithm>

ScriptIconArray& ScriptIconArray::operator=(const ScriptIconArray& other)
{
    if (this == &other)
        return *this;
    m_icons.clear();
    m_icons.reserve(other.m_icons.size());
    for (const auto& icon : other.m_icons)
        m_icons.push_back(std::make_unique<ScriptIcon>(*icon));
    return *this;
}

ElementNumbers& ElementNumbers::operator=(const ElementNumbers& other)
{
    if (this == &other)
        return *this;
    m_size = other.m_size;
    if (other.m_record == nullptr)
        Reset(m_size);
    else if (m_record != nullptr)
        *m_record = *other.m_record;
    else
        m_record = std::make_unique<Record>(*other.m_record);
    return *this;
}

int32_t ElementNumbers::Number(size_t index) const
{
    return m_record != nullptr ? m_record->numbers[index] : 0;
}

const wxString& ElementNumbers::Label(size_t index) const
{
    static const wxString none;
    return m_record != nullptr ? m_record->labels[index] : none;
}

ElementNumbers::Record& ElementNumbers::Made()
{
    if (m_record == nullptr) {
        m_record = std::make_unique<Record>();
        m_record->numbers.assign(m_size, 0);
        m_record->labels.assign(m_size, wxString());
    }
    return *m_record;
}

void ElementNumbers::SetNumber(size_t index, int32_t number)
{
    if (number != 0 || m_record != nullptr)
        Made().numbers[index] = number;
}

void ElementNumbers::SetLabel(size_t index, const wxString& label)
{
    if (!label.empty() || m_record != nullptr)
        Made().labels[index] = label;
}

void ElementNumbers::Reset(size_t n)
{
    m_size = n;
    if (m_record == nullptr)
        return;
    m_record->numbers.assign(n, 0);
    ClearLabels(n);
}

void ElementNumbers::ClearLabels(size_t n)
{
    m_size = n;
    if (m_record == nullptr)
        return;
    m_record->numbers.resize(n, 0);
    m_record->labels.resize(n);
    for (wxString& label : m_record->labels)
        label.clear();
}

void PageInfoArray::Add(const PageInfo& page, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        m_pages.push_back(page.Clone());
}

void PageInfoArray::Insert(const PageInfo& page, size_t index, size_t n)
{
    index = std::min(index, m_pages.size());
    for (size_t i = 0; i < n; ++i)
        m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(index), page.Clone());
}

void PageInfoArray::Replace(size_t index, const PageInfo& page)
{
    // Assigned in place, so that the stored page keeps its cell storage.
    if (m_pages[index].get() != &page)
        *m_pages[index] = page;
}

void PageInfoArray::RemoveAt(size_t index, size_t n)
{
    if (index >= m_pages.size())
        return;
    n = std::min(n, m_pages.size() - index);
    const auto first = m_pages.begin() + static_cast<std::ptrdiff_t>(index);
    m_pages.erase(first, first + static_cast<std::ptrdiff_t>(n));
}

const PageInfo& GetEmptyPage()
{
    static const PageInfo empty;
    return empty;
}

int32_t Screenplay::FindPageIndex(const Paragraph* p) const
{
    if (p == nullptr || paginator == nullptr)
        return -1;
    const PageInfoArray& pages = paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        if (page.start.paragraph == nullptr || page.end.paragraph == nullptr)
            continue;
        if (page.start.paragraph->index <= p->index && page.end.paragraph->index >= p->index)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void Screenplay::InvalidatePages(uint32_t first_page, const Paragraph* stop)
{
    if (paginator == nullptr)
        return;
    PageInfoArray& pages = paginator->GetPages();
    for (size_t i = first_page == 0 ? 0 : first_page - 1; i < pages.GetCount(); ++i) {
        PageInfo& page = pages.Item(i);
        page.dirty = true;
        if (stop != nullptr && page.start.paragraph != nullptr && page.start.paragraph->index > stop->index)
            return;
    }
}

void Screenplay::InvalidatePagesForRange(const ScriptRange& range)
{
    const int32_t index = FindPageIndex(range.start.paragraph);
    InvalidatePages(index < 0 ? 1 : static_cast<uint32_t>(index) + 1, range.end.paragraph);
}
