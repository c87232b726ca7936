#include "aids/narrationdialog.h"

#include "app/mainwindowservices.h"
#include "foundation/charclass.h"
#include "foundation/dialogparts.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/characterdata.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <initializer_list>
#include <set>

namespace {

enum {
    ID_STATICTEXT_CHARACTER = 6000,
    ID_CHARACTER_LIST = 6001,
    ID_NARRATOR_DEFAULT = 6002,
    ID_NARRATION_HIGHLIGHT = 6004,
    ID_ELEMENT = 6005,
    ID_STATICTEXT_SPEED = 6006,
    ID_SPEED = 6007,
    ID_STATICTEXT_VOICE = 6008,
    ID_VOICE_LIST = 6009,
    ID_GENDER = 6011,
    ID_STATICTEXT_GENDER = 6012,
    ID_LANGUAGE = 6013,
    ID_REWIND = 6014,
    ID_PLAY = 6015,
    ID_FORWARD = 6016,
    ID_STATICTEXT_STATUS = 6017,
};

enum { kSpeakAll = 0, kSkipCharacters = 1, kDialogueOnly = 2 };

const double kSpeeds[] = {0.5, 0.75, 1.0, 1.5, 2.0};

// Where a character's voice is kept: the voice field of the synthesiser
// this program speaks with.
wxString& PlatformVoice(CharacterData& data)
{
    return data.espeak_voice;
}

bool IsElement(const Paragraph& p, int element)
{
    return p.style->IsBuiltinType(element);
}

// The cue's text before its last "(" followed by the spoken extension.
wxString SpeakExtension(const wxString& text, const wxString& spoken)
{
    const int open = text.Find('(', true);
    return (open == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(open))) + spoken;
}

}  // namespace

wxBEGIN_EVENT_TABLE(NarrationDialog, VLFloatingFrame)
    EVT_IDLE(NarrationDialog::OnIdle)
    EVT_BUTTON(wxID_OK, NarrationDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, NarrationDialog::OnCancel)
    EVT_CLOSE(NarrationDialog::OnClose)
    EVT_CHECKBOX(ID_NARRATION_HIGHLIGHT, NarrationDialog::OnHighlight)
    EVT_CHOICE(ID_GENDER, NarrationDialog::OnFilter)
    EVT_CHOICE(ID_LANGUAGE, NarrationDialog::OnFilter)
    EVT_LISTBOX(ID_CHARACTER_LIST, NarrationDialog::OnCharacterList)
    EVT_LISTBOX_DCLICK(ID_CHARACTER_LIST, NarrationDialog::OnCharacterDoubleClick)
    EVT_CHOICE(ID_SPEED, NarrationDialog::OnSpeed)
    EVT_BUTTON(ID_PLAY, NarrationDialog::OnPlay)
    EVT_BUTTON(ID_REWIND, NarrationDialog::OnRewind)
    EVT_BUTTON(ID_FORWARD, NarrationDialog::OnForward)
wxEND_EVENT_TABLE()

NarrationDialog::NarrationDialog(wxWindow* parent, ScriptViewer& viewer, std::unique_ptr<SpeechEngine> engine)
    : m_view(&viewer)
{
    m_viewer = &viewer;
    m_engine = std::make_unique<Narration>(this, std::move(engine));
    Create(parent, wxID_ANY, _("Table Read"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR,
           "frame");
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    BuildControls();
    Centre(wxBOTH);
}

NarrationDialog::~NarrationDialog()
{
    if (m_view && m_view->IsReady()) {
        m_view->SetTunerParagraph(nullptr);
        m_view->Invalidate(Invalidation::View());
    }
    m_engine->owner = nullptr;
}

namespace {

wxStaticText* MakeText(wxWindow* panel, int id, const wxString& label, const char* name)
{
    return new wxStaticText(panel, id, label, wxDefaultPosition, wxDefaultSize, 0, name);
}

wxChoice* MakeChoice(wxWindow* panel, int id, std::initializer_list<wxString> items, int selected, const char* name)
{
    wxArrayString strings;
    for (const wxString& item : items)
        strings.Add(item);
    auto* control = new wxChoice(panel, id, wxDefaultPosition, wxDefaultSize, strings, 0, wxDefaultValidator, name);
    control->SetSelection(selected);
    return control;
}

wxButton* MakeButton(wxWindow* panel, int id, const wxString& label, const char* name)
{
    return new wxButton(panel, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
}

// A label and its control on one line.
void AddLabelled(wxSizer* sizer, wxWindow* label, wxWindow* control, int proportion, int border)
{
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    sizer->Add(control, proportion, wxALL, border);
}

}  // namespace

wxSizer* NarrationDialog::BuildLists(wxWindow* panel, int border)
{
    m_characters = new wxListBox(panel, ID_CHARACTER_LIST, wxDefaultPosition, panel->ConvertDialogToPixels(wxSize(120, 100)),
                                 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "Character list box");
    m_voices = new wxListBox(panel, ID_VOICE_LIST, wxDefaultPosition, panel->ConvertDialogToPixels(wxSize(120, 90)), 0,
                             nullptr, wxLB_SINGLE, wxDefaultValidator, "Voice list box");
    auto* lists = new wxFlexGridSizer(3, 0, 0);
    lists->AddGrowableCol(0);
    lists->AddGrowableCol(2);
    lists->AddGrowableRow(1);
    lists->Add(MakeText(panel, ID_STATICTEXT_CHARACTER, _("&Character:"), "ID_STATICTEXT_CHARACTER"), 0, wxALL, border);
    lists->AddStretchSpacer();
    lists->Add(MakeText(panel, ID_STATICTEXT_VOICE, _("&Voice:"), "ID_STATICTEXT_VOICE"), 0, wxALL, border);
    lists->Add(m_characters, 1, wxEXPAND | wxALL, border);
    lists->AddSpacer(border);
    lists->Add(m_voices, 1, wxEXPAND | wxALL, border);
    return lists;
}

wxSizer* NarrationDialog::BuildOptions(wxWindow* panel, int border)
{
    auto* options = new wxStaticBoxSizer(wxVERTICAL, panel);
    m_narratorDefault = new wxCheckBox(panel, ID_NARRATOR_DEFAULT, _("&Use Narrator for default voice"), wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "Use Narrator as default voice checkbox");
    m_highlight = new wxCheckBox(panel, ID_NARRATION_HIGHLIGHT, _("&Highlight narration"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "Highlight narration checkbox");
    m_element = MakeChoice(panel, ID_ELEMENT,
                           {_("Speak all elements"), _("Skip Character elements"), _("Speak Dialogue only")}, kSpeakAll,
                           "Element choice");
    for (wxWindow* control : {static_cast<wxWindow*>(m_narratorDefault), static_cast<wxWindow*>(m_highlight),
                              static_cast<wxWindow*>(m_element)})
        options->Add(control, 0, wxALL, border);
    if (Screenplay* script = Script())
        m_narratorDefault->SetValue(script->narrator_default);
    return options;
}

void NarrationDialog::BuildControls()
{
    const int border = static_cast<int>(5 * GetDisplayScaleFactor(this));
    auto* panel = new VLPanel(this);
    wxSizer* lists = BuildLists(panel, border);
    wxSizer* options = BuildOptions(panel, border);

    m_speed = MakeChoice(panel, ID_SPEED, {_("Very slow"), _("Slower"), _("Normal"), _("Faster"), _("Very fast")}, 2,
                         "Speed choice");
    auto* speed = new wxBoxSizer(wxHORIZONTAL);
    AddLabelled(speed, MakeText(panel, ID_STATICTEXT_SPEED, _("&Speed:"), "ID_STATICTEXT_SPEED"), m_speed, 0, border);

    m_gender = MakeChoice(panel, ID_GENDER, {_("(Any)"), _("Female"), _("Male")}, 0, "Gender choice");
    m_language = MakeChoice(panel, ID_LANGUAGE, {}, wxNOT_FOUND, "Language choice");
    auto* filters = new wxStaticBoxSizer(wxHORIZONTAL, panel);
    AddLabelled(filters, MakeText(panel, ID_STATICTEXT_GENDER, _("&Gender:"), "ID_STATICTEXT_GENDER"), m_gender, 0, border);
    AddLabelled(filters, MakeText(panel, ID_STATICTEXT_GENDER, _("&Language:"), "ID_STATICTEXT_LANGUAGE"), m_language, 1,
                border);

    m_rewind = MakeButton(panel, ID_REWIND, _("&<<"), "Rewind button");
    m_play = MakeButton(panel, ID_PLAY, "> ||", "Play button");
    m_forward = MakeButton(panel, ID_FORWARD, _("&>>"), "Forward button");
    m_status = MakeText(panel, ID_STATICTEXT_STATUS, wxString(), "ID_STATICTEXT_STATUS");
    auto* transport = new wxFlexGridSizer(5, 0, 0);
    transport->AddGrowableCol(3);
    for (wxButton* control : {m_rewind, m_play, m_forward})
        transport->Add(control, 0, wxALL, border);
    transport->AddStretchSpacer();
    transport->Add(m_status, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    const OKCancelRow row = MakeOKCancelRow(panel);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxEXPAND | wxALL, 2 * border);
    top->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 2 * border);
    top->Add(speed, 0, wxLEFT | wxRIGHT, 2 * border);
    top->Add(filters, 0, wxEXPAND | wxLEFT | wxRIGHT, 2 * border);
    top->Add(transport, 0, wxEXPAND | wxALL, 2 * border);
    top->Add(row.sizer, 0, wxEXPAND | wxALL, 2 * border);
    panel->SetSizer(top);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
    row.ok->SetDefault();
    row.ok->SetFocus();
    m_voices->Bind(wxEVT_LEFT_DOWN, &NarrationDialog::OnVoiceListClick, this);
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_characters), static_cast<wxWindow*>(m_voices), static_cast<wxWindow*>(m_narratorDefault),
          static_cast<wxWindow*>(m_highlight), static_cast<wxWindow*>(m_element), static_cast<wxWindow*>(m_speed),
          static_cast<wxWindow*>(m_gender), static_cast<wxWindow*>(m_language), static_cast<wxWindow*>(m_rewind),
          static_cast<wxWindow*>(m_play), static_cast<wxWindow*>(m_forward), static_cast<wxWindow*>(row.ok),
          static_cast<wxWindow*>(row.cancel)})
        AddToTabOrder(control, &NarrationDialog::OnControlKeyDown);
}

Screenplay* NarrationDialog::Script() const
{
    return m_view ? &m_view->GetScreenplay() : nullptr;
}

bool NarrationDialog::InChain(const Paragraph* p) const
{
    if (p == nullptr || Script() == nullptr)
        return false;
    for (const Paragraph* q = Script()->root; q != nullptr; q = q->GetNext())
        if (q == p)
            return true;
    return false;
}

Paragraph* NarrationDialog::FirstParagraph() const
{
    return Script() != nullptr ? Script()->root : nullptr;
}

Paragraph* NarrationDialog::LastParagraph() const
{
    return Script() != nullptr ? Script()->GetLastParagraph() : nullptr;
}

bool NarrationDialog::Show(bool show)
{
    if (!show) {
        m_engine->Stop();
        m_playing = false;
        UpdateControls();
        FollowInView();
        return VLFloatingFrame::Show(false);
    }
    m_changed = false;
    LoadAssignments();
    m_engine->LoadVoices();
    UpdateControls();
    FollowInView();
    m_caretAtAdvance = ScriptPosition();
    const bool changed = VLFloatingFrame::Show(true);
    Raise();
    return changed;
}

void NarrationDialog::LoadAssignments()
{
    m_characters->Clear();
    m_assignments.clear();
    Screenplay* script = Script();
    m_characters->Append(_("(Narrator)"));
    m_assignments.push_back(script != nullptr ? script->narrator : wxString());
    if (script != nullptr) {
        for (CharacterData& data : script->character_data) {
            wxString name = data.name;
            m_characters->Append(MakeUpperCase(name));
            m_assignments.push_back(PlatformVoice(data));
        }
    }
    m_characters->SetSelection(0);
}

void NarrationDialog::FillLanguages()
{
    const std::vector<VoiceInfo>& voices = m_engine->voices;
    m_language->Clear();
    if (voices.empty())
        return;
    m_language->Append(voices[0].language);
    std::set<wxString> names;
    for (size_t i = 1; i < voices.size(); ++i) {
        const wxString name = voices[i].language.BeforeFirst(' ').BeforeFirst('_');
        if (!name.empty())
            names.insert(name);
    }
    for (const wxString& name : names)
        m_language->Append(name);
    m_language->SetSelection(0);
    FilterVoices();
    OnCharacterSelected();
}

void NarrationDialog::FilterVoices()
{
    const std::vector<VoiceInfo>& voices = m_engine->voices;
    m_voices->Freeze();
    m_voices->Clear();
    const int gender = m_gender->GetSelection();
    const bool any_language = m_language->GetSelection() <= 0;
    const wxString language = any_language ? wxString() : m_language->GetStringSelection();
    wxArrayString names;
    for (size_t i = 0; i < voices.size(); ++i) {
        const bool listed = i == 0 || ((gender <= 0 || gender == voices[i].gender) &&
                                       (any_language || voices[i].language.StartsWith(language)));
        if (listed)
            names.Add(voices[i].name);
    }
    if (!names.IsEmpty())
        m_voices->Append(names);
    m_voices->SetSelection(wxNOT_FOUND);
    m_voices->Thaw();
    OnCharacterSelected();
}

void NarrationDialog::OnCharacterSelected()
{
    const int row = m_characters->GetSelection();
    if (row >= 0 && static_cast<size_t>(row) < m_assignments.size()) {
        const wxString& assignment = m_assignments[static_cast<size_t>(row)];
        if (assignment.empty()) {
            m_voices->SetSelection(wxNOT_FOUND);
        } else {
            for (unsigned i = 0; i < m_voices->GetCount(); ++i) {
                if (CompareText(m_voices->GetString(i), assignment, false) == 0) {
                    m_voices->SetSelection(static_cast<int>(i));
                    break;
                }
            }
        }
    }
    if (!m_playing)
        m_engine->Stop();
}

void NarrationDialog::AssignVoice()
{
    const int row = m_characters->GetSelection();
    if (row < 0 || static_cast<size_t>(row) >= m_assignments.size())
        return;
    const wxString chosen = m_voices->GetSelection() == wxNOT_FOUND ? wxString() : m_voices->GetStringSelection();
    wxString& assignment = m_assignments[static_cast<size_t>(row)];
    if (assignment != chosen)
        m_changed = true;
    assignment = chosen;
    if (!m_playing)
        SpeakVoiceSample(m_characters->GetString(static_cast<unsigned>(row)));
}

void NarrationDialog::SpeakVoiceSample(const wxString& name)
{
    const VoiceInfo voice = GetVoiceForCharacter(name);
    const int cut = voice.name.Find(" - ");
    m_engine->Speak(cut == wxNOT_FOUND ? voice.name : voice.name.Left(static_cast<size_t>(cut)), voice);
}

VoiceInfo NarrationDialog::GetVoiceForCharacter(const wxString& name) const
{
    size_t row = 0;
    if (!name.empty()) {
        for (unsigned i = 0; i < m_characters->GetCount(); ++i) {
            if (CompareText(m_characters->GetString(i), name, false) == 0) {
                row = i;
                break;
            }
        }
    }
    const wxString assignment = row < m_assignments.size() ? m_assignments[row] : wxString();
    VoiceInfo voice = GetDefaultVoiceInfo();
    for (const VoiceInfo& candidate : m_engine->voices) {
        if (CompareText(candidate.name, assignment, false) == 0) {
            voice = candidate;
            break;
        }
    }
    if (row != 0 && m_narratorDefault->GetValue() && IsDefaultVoiceInfo(voice))
        return GetVoiceForCharacter(wxString());
    return voice;
}

void NarrationDialog::TogglePlay()
{
    if (m_current != nullptr && !InChain(m_current))
        m_current = nullptr;
    Screenplay* script = Script();
    if (m_playing || !m_engine->available || script == nullptr || m_view == nullptr) {
        m_engine->Stop();
        m_playing = false;
    } else if (m_caretAtAdvance.paragraph != nullptr && m_view->GetCaretPosition() == m_caretAtAdvance &&
               m_current != nullptr) {
        m_playing = true;
        SpeakCurrentParagraph();
    } else {
        const ScriptRange selection = m_view->GetSelectionRange();
        const auto in_script = [](const ScriptPosition& at) {
            return at.paragraph != nullptr && at.paragraph->GetOwner() != nullptr;
        };
        if (in_script(selection.start) && in_script(selection.end) && selection.start.IsBefore(selection.end) &&
            InChain(selection.start.paragraph)) {
            m_range = selection;
        } else {
            m_range = ScriptRange(m_view->GetCaretPosition(), ScriptPosition(LastParagraph(), 0));
        }
        if (!in_script(m_range.start))
            m_range.start = ScriptPosition(FirstParagraph(), 0);
        m_current = m_range.start.paragraph;
        if (m_current->GetText().empty() && m_current->GetNext() == nullptr)
            m_current = FirstParagraph();
        m_playing = true;
        SpeakCurrentParagraph();
    }
    UpdateControls();
    FollowInView();
}

void NarrationDialog::OnPlay(wxCommandEvent& /*event*/)
{
    TogglePlay();
}

wxString NarrationDialog::SpokenText(const Paragraph& p) const
{
    wxString text = p.GetText();
    Screenplay* script = Script();
    if (script == nullptr || !script->language.Lower().StartsWith("en"))
        return text;
    const wxString lower = text.Lower();
    if (IsElement(p, kSceneHeading)) {
        if (lower.StartsWith("int./ext."))
            text = "Interior exterior " + text.Mid(9);
        else if (lower.StartsWith("int."))
            text = "Interior " + text.Mid(4);
        else if (lower.StartsWith("ext."))
            text = "Exterior " + text.Mid(4);
    } else if (IsElement(p, kCharacter)) {
        const wxString trimmed = TrimText(lower, true);
        if (trimmed.EndsWith("(v.o.)"))
            text = SpeakExtension(text, " voice-over");
        else if (trimmed.EndsWith("(o.s.)"))
            text = SpeakExtension(text, " off-screen");
        else if (trimmed.EndsWith("(o.c.)"))
            text = SpeakExtension(text, " off-camera");
    }
    text.Replace(" POV ", " point of view ");
    text.Replace(" POV.", " point of view.");
    text.Replace("P.O.V.", "point of view");
    return text;
}

void NarrationDialog::SpeakCurrentParagraph()
{
    m_awaiting = false;
    if (m_current == nullptr || Script() == nullptr)
        return;
    const Paragraph& p = *m_current;
    if (p.GetText().empty()) {
        m_awaiting = true;
        return;
    }
    if (IsElement(p, kCharacter))
        m_currentCharacter = Script()->GetCharacterName(p.GetText());
    const wxString text = SpokenText(p);
    const int choice = m_element->GetSelection();
    if ((choice == kSkipCharacters && IsElement(p, kCharacter)) || (choice == kDialogueOnly && !IsElement(p, kDialogue))) {
        m_awaiting = true;
        return;
    }
    FollowInView();
    m_engine->Speak(text, GetVoiceForCharacter(IsElement(p, kDialogue) ? m_currentCharacter : wxString()));
}

bool NarrationDialog::PollSpeech()
{
    if (m_engine->IsSpeaking())
        return false;
    if (!m_playing) {
        m_awaiting = false;
        return false;
    }
    if (!m_awaiting)
        return false;
    m_awaiting = false;
    NextParagraph();
    return m_playing && m_awaiting && !m_engine->IsSpeaking();
}

void NarrationDialog::OnIdle(wxIdleEvent& event)
{
    if (IsBeingDeleted() || !m_view)
        return;
    if (PollSpeech())
        event.RequestMore();
}

void NarrationDialog::OnSpeechDone()
{
    if (IsBeingDeleted() || !m_view)
        return;
    // Skipped paragraphs after this one go on at the next idle events.
    if (PollSpeech())
        wxWakeUpIdle();
}

void NarrationDialog::NextParagraph()
{
    if (!m_playing || m_view == nullptr)
        return;
    m_caretAtAdvance = m_view->GetCaretPosition();
    m_current = InChain(m_current) ? m_current->GetNext() : nullptr;
    if (!InChain(m_range.end.paragraph))
        m_range.end = ScriptPosition(LastParagraph(), 0);
    if (m_current != nullptr && (m_current->index < m_range.end.paragraph->index || m_current == m_range.end.paragraph)) {
        SpeakCurrentParagraph();
        return;
    }
    if (!InChain(m_range.start.paragraph))
        m_range.start = ScriptPosition(FirstParagraph(), 0);
    m_status->SetLabel(wxString());
    m_current = m_range.start.paragraph;
    m_playing = false;
    UpdateControls();
}

void NarrationDialog::OnRewind(wxCommandEvent& /*event*/)
{
    if (Script() == nullptr)
        return;
    if (!InChain(m_range.start.paragraph))
        m_range.start = ScriptPosition(FirstParagraph(), 0);
    if (m_current != nullptr && !InChain(m_current))
        m_current = nullptr;
    if (m_playing) {
        m_engine->Stop();
        m_current = m_current != nullptr && m_current->GetPrevious() != nullptr ? m_current->GetPrevious()
                                                                                 : FirstParagraph();
        SpeakCurrentParagraph();
        return;
    }
    if (m_current != nullptr && m_current->index > m_range.start.paragraph->index)
        m_current = m_range.start.paragraph;
    else
        m_current = FirstParagraph();
    FollowInView();
}

void NarrationDialog::OnForward(wxCommandEvent& /*event*/)
{
    if (Script() == nullptr)
        return;
    if (!InChain(m_range.end.paragraph))
        m_range.end = ScriptPosition(LastParagraph(), 0);
    if (m_current != nullptr && !InChain(m_current))
        m_current = nullptr;
    if (m_playing) {
        m_engine->Stop();
        m_current = m_current != nullptr ? m_current->GetNext() : nullptr;
        if (m_current != nullptr && m_current->index <= m_range.end.paragraph->index) {
            SpeakCurrentParagraph();
            return;
        }
        m_current = m_range.end.paragraph;
        m_playing = false;
        UpdateControls();
        FollowInView();
    } else if (m_current != nullptr) {
        m_current = m_range.end.paragraph;
        FollowInView();
    }
}

void NarrationDialog::UpdateControls()
{
    if (m_playing && m_play->GetLabel() != "||") {
        m_rewind->SetLabel(_("&<<"));
        m_play->SetLabel("||");
        m_forward->SetLabel(_("&>>"));
        m_status->SetLabel(_("Playing..."));
    } else if (!m_playing && m_play->GetLabel() != ">") {
        m_rewind->SetLabel(_("|&<"));
        m_play->SetLabel(">");
        m_forward->SetLabel(_("&>|"));
        m_status->SetLabel(wxString());
    }
}

void NarrationDialog::FollowInView()
{
    if (!m_view || !m_view->IsReady())
        return;
    if (m_current != nullptr && !InChain(m_current))
        m_current = nullptr;
    if (m_highlight->GetValue()) {
        if (m_current != nullptr)
            m_view->ScrollToPosition(ScriptPosition(m_current, 0), 0);
        m_view->SetTunerParagraph(m_playing ? m_current : nullptr);
    } else {
        if (m_view->GetTunerParagraph() == nullptr)
            return;
        m_view->SetTunerParagraph(nullptr);
    }
    m_view->Invalidate(Invalidation::View());
}

void NarrationDialog::OnSpeed(wxCommandEvent& /*event*/)
{
    const int selection = m_speed->GetSelection();
    m_engine->rateFactor = selection >= 0 && selection < 5 ? kSpeeds[selection] : 1.0;
}

void NarrationDialog::OnFilter(wxCommandEvent& /*event*/)
{
    FilterVoices();
}

void NarrationDialog::OnHighlight(wxCommandEvent& /*event*/)
{
    FollowInView();
}

void NarrationDialog::OnCharacterList(wxCommandEvent& /*event*/)
{
    OnCharacterSelected();
}

void NarrationDialog::OnCharacterDoubleClick(wxCommandEvent& /*event*/)
{
    AssignVoice();
}

void NarrationDialog::OnVoiceListClick(wxMouseEvent& event)
{
    const int row = m_voices->HitTest(event.GetPosition());
    if (row == wxNOT_FOUND)
        return;
    m_voices->SetSelection(row);
    AssignVoice();
}

void NarrationDialog::OnControlKeyDown(wxKeyEvent& event)
{
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* dialog = control != nullptr ? dynamic_cast<NarrationDialog*>(wxGetTopLevelParent(control)) : nullptr;
    if (dialog != nullptr && event.GetKeyCode() == WXK_SPACE) {
        dialog->TogglePlay();
        return;
    }
    VLFrame::OnControlKeyDown(event);
}

void NarrationDialog::OnOK(wxCommandEvent& /*event*/)
{
    Screenplay* script = Script();
    if (script == nullptr)
        return;
    // Without speech there is no voice list to check the narrator's voice
    // against: the name the document holds stays, as the characters' do,
    // rather than becoming the default entry's.
    if (m_engine->available)
        script->narrator = GetVoiceForCharacter(wxString()).name;
    if (m_narratorDefault->GetValue() != script->narrator_default) {
        script->narrator_default = m_narratorDefault->GetValue();
        m_changed = true;
    }
    for (size_t i = 0; i < script->character_data.size() && i + 1 < m_assignments.size(); ++i) {
        CharacterData& data = script->character_data[i];
        PlatformVoice(data) = m_assignments[i + 1];
        data.retain = !m_assignments[i + 1].empty();
    }
    // The character list shows the retained characters marked.
    if (MainWindowServices* main = GetMainWindow())
        main->RefreshCharacterList();
    if (m_changed)
        script->SetModified(true);
    Show(false);
}

void NarrationDialog::OnCancel(wxCommandEvent& /*event*/)
{
    if (!m_changed) {
        Show(false);
        return;
    }
    const bool was_playing = m_playing;
    if (was_playing)
        TogglePlay();
    if (ShowMessageBox(_("Do you want to discard your changes to voice assignments?"), _("Discard Changes"),
                       wxOK | wxCANCEL | wxICON_WARNING, nullptr, _("&Discard")) == wxOK) {
        Show(false);
    } else if (was_playing) {
        TogglePlay();
    }
}

void NarrationDialog::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        event.Veto();
        Show(false);
        return;
    }
    Destroy();
}
