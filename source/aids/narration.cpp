#include "aids/narration.h"

#include "aids/narrationdialog.h"
#include "foundation/messagebox.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

bool gUnavailableShown = false;

// The name of the language of a code such as "en-gb-x-rp": the longest
// leading part of the code that the toolkit knows.
wxString LanguageName(const wxString& code)
{
    wxString name = code;
    name.Replace("-", "_");
    while (!name.empty()) {
        if (const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name))
            return info->Description;
        const int cut = name.Find('_', true);
        name = cut == wxNOT_FOUND ? wxString() : name.Left(static_cast<size_t>(cut));
    }
    return wxString();
}

}  // namespace

const VoiceInfo& GetDefaultVoiceInfo()
{
    static const VoiceInfo entry{_("(Default)"), _("(All)"), 0, wxString()};
    return entry;
}

bool IsDefaultVoiceInfo(const VoiceInfo& voice)
{
    const VoiceInfo& entry = GetDefaultVoiceInfo();
    return voice.name == entry.name && voice.language == entry.language && voice.gender == entry.gender &&
           voice.token == entry.token;
}

Narration::Narration(NarrationDialog* owner_window, std::unique_ptr<SpeechEngine> engine)
    : owner(owner_window), m_engine(engine ? std::move(engine) : CreateSpeechEngine())
{
    available = m_engine->IsAvailable();
    if (!available && !gUnavailableShown) {
        gUnavailableShown = true;
        ShowMessageBox(_("Unable to initialize the eSpeak NG speech system."), _("Speech Unavailable"),
                       wxOK | wxICON_WARNING);
    }
    m_engine->SetDoneHandler([this] {
        if (owner != nullptr)
            owner->OnSpeechDone();
    });
}

Narration::~Narration()
{
    Stop();
    m_engine->SetDoneHandler(nullptr);
}

void Narration::ForgetUnavailableNotice()
{
    gUnavailableShown = false;
}

void Narration::LoadVoices()
{
    if (!available)
        return;
    voices.clear();
    voices.push_back(GetDefaultVoiceInfo());
    EnumerateVoices(m_engine->ListVoices());
    if (owner != nullptr)
        owner->FillLanguages();
}

void Narration::EnumerateVoices(const std::vector<SpeechVoice>& installed)
{
    for (const SpeechVoice& voice : installed) {
        if (voice.name.empty() || voice.language.empty())
            continue;
        const wxString description = voice.name + " - " + voice.language;
        if (description.Contains(" Desktop ")) {
            wxString other = description;
            other.Replace(" Desktop - ", " - ");
            if (std::any_of(voices.begin(), voices.end(), [&](const VoiceInfo& v) { return v.name == other; }))
                continue;
        }
        voices.push_back(VoiceInfo{description, LanguageName(voice.language), voice.gender, voice.id});
    }
    if (!installed.empty() && owner != nullptr)
        owner->FillLanguages();
}

void Narration::Speak(const wxString& text, const VoiceInfo& voice)
{
    Stop();
    if (!available || !m_engine->SelectVoice(voice.token))
        return;
    m_engine->SetRate(rateFactor);
    m_engine->Speak(text);
    if (owner != nullptr)
        owner->SetAwaiting(true);
}

void Narration::Stop()
{
    if (available)
        m_engine->Stop();
}

bool Narration::IsSpeaking() const
{
    return available && m_engine->IsSpeaking();
}
