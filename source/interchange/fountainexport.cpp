#include "interchange/fountainexport.h"

#include "model/fountaintext.h"
#include "model/screenplay.h"

FountainExporter::FountainExporter(Screenplay& screenplay, const wxString& file_name)
    : FormattedTextExporter(screenplay, file_name, false, false)
{
}

void FountainExporter::AddTitlePageEntry(const wxString& key, const wxString& value)
{
    if (value.empty())
        return;
    if (!value.Contains("\n")) {
        m_lines.Add(key + ": " + value);
        return;
    }
    m_lines.Add(key + ":");
    wxArrayString pieces = wxSplit(value, '\n', '\0');
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    for (const wxString& piece : pieces)
        m_lines.Add("\t" + piece);
}

bool FountainExporter::Export()
{
    m_lines.clear();
    AddTitlePageEntry("Title", m_screenplay->GetTitlePageField("Title"));
    AddTitlePageEntry("Credit", m_screenplay->GetTitlePageField("Credit"));
    AddTitlePageEntry("Author", m_screenplay->GetTitlePageField("Author"));
    AddTitlePageEntry("Source", m_screenplay->GetTitlePageField("Source"));
    AddTitlePageEntry("Draft date", m_screenplay->GetTitlePageField("Draft"));
    AddTitlePageEntry("Copyright", m_screenplay->GetTitlePageField("Copyright"));
    AddTitlePageEntry("Contact", m_screenplay->GetTitlePageField("Contact"));
    AddTitlePageEntry("Notes", m_screenplay->GetTitlePageField("Notes"));
    if (!m_lines.empty())
        m_lines.Add("\n");
    ParagraphsToFountain(*m_screenplay, m_lines, nullptr, nullptr);
    return WriteLines();
}
