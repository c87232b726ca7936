#include "interchange/adobestoryimport.h"

#include "foundation/xmltree.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "interchange/ziparchive.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>

namespace {

// A script file nests eight levels; a deeper file is no script.
constexpr int kMaxStoryDepth = 64;

constexpr std::pair<const char*, BuiltinElement> kElements[] = {
    {"SceneHeading", kSceneHeading}, {"Action", kAction},         {"Character", kCharacter},
    {"Parenthetical", kParenthetical}, {"Dialog", kDialogue},     {"Transition", kTransition},
    {"Shot", kShot},
};

bool IsOn(const XmlTreeNode* element, const char* attribute)
{
    return element->GetAttribute(attribute) == wxS("true");
}

// An element's text: its text and CDATA children joined.
wxString ElementText(const XmlTreeNode* element)
{
    wxString text;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            text << child->GetContent();
    }
    return text;
}

}  // namespace

size_t AdobeStoryImporter::StyleIndexOf(const wxString& element) const
{
    for (const auto& [name, builtin] : kElements) {
        if (element == name)
            return static_cast<size_t>(builtin);
    }
    for (size_t i = kBuiltinCount; i < m_screenplay->styles.size(); ++i) {
        if (m_screenplay->styles[i]->name == element)
            return i;
    }
    return kNormalText;
}

bool AdobeStoryImporter::Import()
{
    LogTargetGuard guard;
    std::string bytes;
    switch (ReadZipEntry(m_file_name, "document.xml", bytes)) {
    case ZipEntryRead::kRead:
        break;
    case ZipEntryRead::kUnreadable:
        if (!wxFileName::FileExists(m_file_name))
            return false;
        [[fallthrough]];
    case ZipEntryRead::kMissing:
    case ZipEntryRead::kTooLarge:
        // Not an archive with the script: the file itself may be the XML.
        if (!ReadWholeFile(m_file_name, bytes, kMaxZipEntryBytes))
            return false;
        break;
    }
    XmlTree tree;
    if (tree.Parse(bytes.data(), bytes.size(), kMaxStoryDepth) != XmlTree::Result::kParsed)
        return false;
    const XmlTreeNode* root = tree.GetRoot();
    if (root == nullptr || !root->IsElementNamed("AdobeStory"))
        return false;

    Paragraph* last = nullptr;
    bool result = false;
    m_screenplay->bulk_loading = true;
    for (const XmlTreeNode* document = root->GetChildren(); document != nullptr; document = document->GetNext()) {
        if (!document->IsElementNamed("document"))
            continue;
        for (const XmlTreeNode* stream = document->GetChildren(); stream != nullptr; stream = stream->GetNext()) {
            if (!stream->IsElementNamed("stream") || stream->GetAttribute("name") != wxS("body"))
                continue;
            for (const XmlTreeNode* section = stream->GetChildren(); section != nullptr;
                 section = section->GetNext()) {
                if (section->IsElementNamed("section"))
                    result = ReadStream(section, &last);
            }
        }
    }
    m_screenplay->bulk_loading = false;
    if (last != nullptr) {
        Paragraph* first = last;
        while (first->GetPrevious() != nullptr)
            first = first->GetPrevious();
        m_screenplay->DeleteAllParagraphs(nullptr);
        m_screenplay->SetRoot(first);
        first->RenumberFrom(0, true);
    }
    return result;
}

bool AdobeStoryImporter::ReadStream(const XmlTreeNode* section, Paragraph** last)
{
    bool any = false;
    for (const XmlTreeNode* scene = section->GetChildren(); scene != nullptr; scene = scene->GetNext()) {
        if (!scene->IsElementNamed("scene"))
            continue;
        wxString number;
        if (scene->GetAttribute("sceneNumber", &number)) {
            ScriptStyle& heading = *m_screenplay->styles[kSceneHeading];
            heading.numbering = true;
            heading.number_locked = true;
            heading.set_mask |= kStyleNumbering;
        }
        for (const XmlTreeNode* element = scene->GetChildren(); element != nullptr; element = element->GetNext()) {
            if (!element->IsElementNamed("paragraph"))
                continue;
            any = true;
            if (Paragraph* p = ReadParagraph(element, *last, number))
                *last = p;
        }
    }
    return any;
}

Paragraph* AdobeStoryImporter::ReadParagraph(const XmlTreeNode* element, Paragraph* previous,
                                             const wxString& number)
{
    auto* p = new Paragraph(m_screenplay, previous);
    const size_t index = StyleIndexOf(element->GetAttribute("element"));
    if (index == kSceneHeading)
        p->SetNumber(number);
    if (element->GetAttribute("alignHorizontal") == wxS("center")) {
        p->style.Change([&](ScriptStyle& changed) {
            changed.align = kAlignCentre;
            changed.set_mask |= kStyleAlign;
        });
    }
    p->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*m_screenplay->styles[index]); });
    bool first_run = true;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->IsElementNamed("break")) {
            p->GetLastLeaf()->text += '\n';
        } else if (child->IsElementNamed("textRun")) {
            wxString text = SanitizeText(ElementText(child));
            if (text == wxS("OMITTED") && previous != nullptr) {
                delete p;
                return nullptr;
            }
            if (!first_run)
                p->AppendLeaf(TextLeaf());
            first_run = false;
            ScriptStyle format;
            if (IsOn(child, "fontBold")) {
                format.weight = kWeightBold;
                format.set_mask |= kStyleWeight;
            }
            if (IsOn(child, "fontItalic")) {
                format.slant = kSlantItalic;
                format.set_mask |= kStyleSlant;
            }
            if (IsOn(child, "fontUnderline")) {
                format.underline = 1;
                format.set_mask |= kStyleUnderline;
            }
            if (IsOn(child, "fontStrikeThrough"))
                format.AddEffects(kEffectStrikethrough);
            if (IsOn(child, "fontCaps"))
                MakeUpperCase(text);
            TextLeaf* run = p->GetLastLeaf();
            run->SetFormat(format);
            run->text = text;
        }
    }
    TidyLastRun(*p);
    p->MergeLeaves();
    return p;
}

void AdobeStoryImporter::TidyLastRun(Paragraph& p) const
{
    TextLeaf* run = p.GetLastLeaf();
    RunText& text = run->text;
    const wxString shown = text.ToString();
    if (p.style->IsBuiltinType(kCharacter)) {
        if (EndsWithNoCase(shown, "(CONT'D)") || EndsWithNoCase(shown, wxString::FromUTF8("(CONT\xE2\x80\x99" "D)")))
            text.RemoveLast(8);
        else if (EndsWithNoCase(shown, m_screenplay->cont_text))
            text.RemoveLast(m_screenplay->cont_text.length());
    } else if (p.style->IsBuiltinType(kParenthetical)) {
        text = RemoveParentheses(shown);
    }
}
