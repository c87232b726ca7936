// The character and location lists: names taken from character cues and
// locations from scene headings, rebuilt from the whole script on request,
// and the per-character data kept in step with the names. Names and
// locations are compared without regard to case.
#include "model/collaborationservices.h"
#include "model/screenplay.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// A name as the lists compare it: without the blanks round it and with
// every letter lowered, so that names the lists take as one are one string.
// Rebuilding a list looks names up by it rather than comparing each name
// with every name before it, which a script with thousands of names would
// pay for with its square.
std::wstring NameKey(const wxString& name)
{
    const wxString trimmed = TrimText(name, true);
    std::wstring key;
    key.reserve(trimmed.length());
    for (const wxUniChar c : trimmed)
        key.push_back(static_cast<wchar_t>(ToLowerChar(c).GetValue()));
    return key;
}

}  // namespace

bool Screenplay::ListHasName(const wxArrayString& list, const wxString& name) const
{
    // Blanks round a name (a cue typed "WILL ") make no other character.
    const wxString trimmed = TrimText(name, true);
    for (const wxString& entry : list) {
        if (CompareText(TrimText(entry, true), trimmed, false) == 0)
            return true;
    }
    return false;
}

bool Screenplay::AddCharacter(const wxString& name)
{
    if (name.empty() || ListHasName(characters, name))
        return false;
    characters.Add(name);
    UpdateCharacterList();
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    Session().SendLists(false);
    return true;
}

bool Screenplay::AddLocation(const wxString& name)
{
    if (name.empty() || ListHasName(locations, name))
        return false;
    locations.Add(name);
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    Session().SendLists(false);
    return true;
}

wxString Screenplay::GetCharacterName(const wxString& cue) const
{
    wxString name = TrimText(cue, true);
    name = name.BeforeFirst('\n');
    // An extension such as a voice-over mark follows the name after a
    // blank; a parenthesis right after the name stays.
    const int extension = name.Find(wxS(" ("));
    if (extension != wxNOT_FOUND)
        name.Truncate(static_cast<size_t>(extension));
    return TrimText(name, true);
}

wxString Screenplay::GetSceneLocation(const wxString& heading) const
{
    wxString text = TrimText(heading, true).BeforeFirst('\n');
    if (!scene_time_separator.empty()) {
        const size_t separator = text.rfind(scene_time_separator);
        if (separator != wxString::npos)
            text.Truncate(separator);
    }
    // The longest intro the text begins with; on equal length the earlier.
    size_t intro_length = 0;
    for (const wxString& intro : scene_intros) {
        if (intro.length() > intro_length && text.length() >= intro.length() &&
            CompareText(text.Left(intro.length()), intro, false) == 0)
            intro_length = intro.length();
    }
    if (intro_length > 0) {
        text.erase(0, intro_length);
        if (text.StartsWith("."))
            text.erase(0, 1);
    }
    return TrimText(text, true);
}

void Screenplay::CollectCharacters()
{
    characters.Clear();
    SuspendTitlePage();

    std::unordered_set<std::wstring> listed;
    for (Paragraph* p = root; p != nullptr; p = p->GetNext()) {
        if (!p->style->IsBuiltinType(kCharacter))
            continue;
        const wxString name = GetCharacterName(p->GetText());
        if (!name.empty() && listed.insert(NameKey(name)).second)
            characters.Add(name);
    }
    UpdateCharacterList();

    ResumeTitlePage();
    SetModified(true);
    // One announcement for the whole list, however many names it gained,
    // and one transaction for the other participants.
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    Session().SendLists(false);
}

void Screenplay::CollectLocations()
{
    locations.Clear();
    SuspendTitlePage();

    std::unordered_set<std::wstring> listed;
    for (Paragraph* p = root; p != nullptr; p = p->GetNext()) {
        if (!p->style->IsBuiltinType(kSceneHeading))
            continue;
        const wxString location = GetSceneLocation(p->GetText());
        if (location.empty() || !listed.insert(NameKey(location)).second)
            continue;
        locations.Add(location);
    }

    ResumeTitlePage();
    SetModified(true);
    // One announcement for the whole list, however many names it gained,
    // and one transaction for the other participants.
    changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    Session().SendLists(false);
}

void Screenplay::UpdateCharacterList()
{
    std::unordered_set<std::wstring> listed;
    for (const wxString& name : characters)
        listed.insert(NameKey(name));
    // Retained characters keep their place even without a cue.
    for (size_t i = 0; i < character_data.size(); ++i) {
        const CharacterData& data = character_data[i];
        if (!data.retain || !listed.insert(NameKey(data.name)).second)
            continue;
        if (i <= characters.size())
            characters.Insert(TrimText(data.name, true), i);
        else
            characters.Add(TrimText(data.name, true));
    }

    // Each name takes the data of the first entry under it.
    std::unordered_map<std::wstring, size_t> data_of;
    for (size_t i = 0; i < character_data.size(); ++i)
        data_of.emplace(NameKey(character_data[i].name), i);
    std::vector<CharacterData> rebuilt;
    rebuilt.reserve(characters.size());
    for (const wxString& name : characters) {
        const auto found = data_of.find(NameKey(name));
        if (found != data_of.end()) {
            rebuilt.push_back(character_data[found->second]);
        } else {
            CharacterData data;
            data.name = name;
            rebuilt.push_back(data);
        }
    }
    character_data = std::move(rebuilt);
}
