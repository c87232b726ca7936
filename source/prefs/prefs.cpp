#include "prefs/prefs.h"

#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/theme.h"
#include "prefs/prefs_table.h"
#include "prefs/settings_file.h"

#include <wx/colourdata.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

namespace {

using PrefValue = std::variant<bool, long, double, wxString, wxColour, wxArrayString>;

const char* const kColourDataKey = "Colors/Color data";
const char* const kLayoutKey = "Application window/Layout";

constexpr int kSmallestFrameSide = 200;

wxString TypeName(PrefType type)
{
    switch (type) {
    case PrefType::Bool: return "flag";
    case PrefType::Int: return "integer";
    case PrefType::Double: return "number";
    case PrefType::Text: return "text";
    case PrefType::Colour: return "colour";
    case PrefType::List: return "list";
    }
    return "?";
}

// Doubles are stored with a "." whatever the locale, in the shortest form
// that reads back to the same value.
wxString FormatDouble(double value)
{
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return wxString::FromAscii(text, result.ptr - text);
}

bool ParseDouble(const wxString& text, double* value)
{
    const std::string bytes = text.Strip(wxString::both).utf8_string();
    const char* end = bytes.data() + bytes.size();
    double read = 0;
    auto result = std::from_chars(bytes.data(), end, read);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

bool ParseBool(const wxString& text, bool* value)
{
    const wxString word = text.Strip(wxString::both).Lower();
    if (word == "1" || word == "true") {
        *value = true;
        return true;
    }
    if (word == "0" || word == "false") {
        *value = false;
        return true;
    }
    return false;
}

wxString FormatColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    return wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

// The window's default place and size: a fixed offset into the work area of
// the primary screen, no larger than that area allows.
long ComputedFrameDefault(const wxString& key)
{
    wxRect area = wxDisplay().GetClientArea();
    if (area.IsEmpty())
        area = wxRect(0, 0, 1024, 768);
    const wxPoint offset = GetDefaultFramePosition();
    const wxSize size = GetDefaultFrameSize();
    const int room_x = std::max(kSmallestFrameSide, area.width - 2 * offset.x);
    const int room_y = std::max(kSmallestFrameSide, area.height - 2 * offset.y);
    if (key.EndsWith("/Xpos"))
        return area.x + offset.x;
    if (key.EndsWith("/Ypos"))
        return area.y + offset.y;
    if (key.EndsWith("/Width"))
        return std::min(size.x, room_x);
    return std::min(size.y, room_y);
}

PrefValue ComputedDefault(const wxString& key)
{
    if (key == "Document directory")
        return wxStandardPaths::Get().GetDocumentsDir();
    return ComputedFrameDefault(key);
}

// Conversions between a setting's value and its stored text.

wxString FormatValue(const PrefValue& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "1" : "0";
    if (const long* number = std::get_if<long>(&value))
        return wxString::Format("%ld", *number);
    if (const double* real = std::get_if<double>(&value))
        return FormatDouble(*real);
    if (const wxColour* colour = std::get_if<wxColour>(&value))
        return FormatColour(*colour);
    if (const wxString* text = std::get_if<wxString>(&value))
        return *text;
    return wxString();
}

// Reads a stored text as a value of the type; false (value untouched) when
// the text is not one.
bool ParseValue(PrefType type, const wxString& text, PrefValue* value)
{
    switch (type) {
    case PrefType::Bool: {
        bool flag = false;
        if (!ParseBool(text, &flag))
            return false;
        *value = flag;
        return true;
    }
    case PrefType::Int: {
        long number = 0;
        if (!text.Strip(wxString::both).ToLong(&number, 10))
            return false;
        *value = number;
        return true;
    }
    case PrefType::Double: {
        double real = 0;
        if (!ParseDouble(text, &real))
            return false;
        *value = real;
        return true;
    }
    case PrefType::Colour: {
        wxColour colour;
        if (text.empty() || !colour.Set(text.Strip(wxString::both)))
            return false;
        *value = colour;
        return true;
    }
    case PrefType::Text:
        *value = text;
        return true;
    case PrefType::List:
        *value = wxArrayString();
        return text.empty();
    }
    return false;
}

// Rules for values read back from the file.
void ApplyStoredValueRules(const wxString& key, PrefValue* value)
{
    long* number = std::get_if<long>(value);
    if (number == nullptr)
        return;
    if (key == "Last set timer" && *number <= 0)
        *number = 1800;
    // A period beyond an hour (or none at all) would leave the work unsaved
    // for too long or save without pause.
    else if (key == "Autosave interval" && (*number > 60 || *number < 1))
        *number = 5;
    // The value 2 is not a theme of its own.
    else if (key == "UI theme")
        *number &= ~2L;
}

// A configuration over the given text. Values are taken literally: a "$"
// in a path or an address is no variable.
std::unique_ptr<wxFileConfig> MakeConfig(const wxString& text)
{
    wxStringInputStream input(text);
    auto config = std::make_unique<wxFileConfig>(input, wxConvUTF8);
    config->SetExpandEnvVars(false);
    return config;
}

wxArrayString ReadList(const wxFileConfig& config, const wxString& prefix)
{
    wxArrayString list;
    wxString text;
    while (config.Read(prefix + wxString::Format("%zu", list.size()), &text))
        list.Add(text);
    return list;
}

}  // namespace

Prefs::Prefs(const wxString& settings_file) : m_file(settings_file)
{
    SetDefaults();
}

wxString Prefs::GetFilePath() const
{
    return m_file.empty() ? GetSettingsFilePath() : m_file;
}

template <class V>
const V* Prefs::Lookup(const wxString& key) const
{
    const int row = FindPrefDefinition(key);
    if (row < 0) {
        wxFAIL_MSG("Prefs: unknown setting \"" + key + "\"");
        return nullptr;
    }
    const V* value = std::get_if<V>(&m_values[row]);
    if (value == nullptr)
        wxFAIL_MSG("Prefs: \"" + key + "\" is a " + TypeName(GetPrefTable()[row].type));
    return value;
}

template <class V>
V* Prefs::Lookup(const wxString& key)
{
    return const_cast<V*>(std::as_const(*this).Lookup<V>(key));
}

bool Prefs::GetBool(const wxString& key) const
{
    const int row = FindPrefDefinition(key);
    if (row >= 0 && GetPrefTable()[row].type == PrefType::Int)
        return std::get<long>(m_values[row]) != 0;
    const bool* value = Lookup<bool>(key);
    return value != nullptr && *value;
}

long Prefs::GetInt(const wxString& key) const
{
    const int row = FindPrefDefinition(key);
    if (row >= 0 && GetPrefTable()[row].type == PrefType::Bool)
        return std::get<bool>(m_values[row]) ? 1 : 0;
    const long* value = Lookup<long>(key);
    return value != nullptr ? *value : 0;
}

double Prefs::GetDouble(const wxString& key) const
{
    const double* value = Lookup<double>(key);
    return value != nullptr ? *value : 0.0;
}

wxString Prefs::GetString(const wxString& key) const
{
    const wxString* value = Lookup<wxString>(key);
    return value != nullptr ? *value : wxString();
}

wxColour Prefs::GetColour(const wxString& key) const
{
    const wxColour* value = Lookup<wxColour>(key);
    return value != nullptr ? *value : *wxBLACK;
}

void Prefs::SetBool(const wxString& key, bool value)
{
    const int row = FindPrefDefinition(key);
    if (row >= 0 && GetPrefTable()[row].type == PrefType::Int) {
        m_values[row] = value ? 1L : 0L;
        return;
    }
    if (bool* held = Lookup<bool>(key))
        *held = value;
}

void Prefs::SetInt(const wxString& key, long value)
{
    const int row = FindPrefDefinition(key);
    if (row >= 0 && GetPrefTable()[row].type == PrefType::Bool) {
        m_values[row] = value != 0;
        return;
    }
    if (long* held = Lookup<long>(key))
        *held = value;
}

void Prefs::SetDouble(const wxString& key, double value)
{
    if (double* held = Lookup<double>(key))
        *held = value;
}

void Prefs::SetString(const wxString& key, const wxString& value)
{
    if (wxString* held = Lookup<wxString>(key))
        *held = value;
}

void Prefs::SetColour(const wxString& key, const wxColour& value)
{
    if (wxColour* held = Lookup<wxColour>(key))
        *held = value;
}

wxArrayString Prefs::GetStringList(const wxString& prefix) const
{
    const wxArrayString* list = Lookup<wxArrayString>(prefix);
    return list != nullptr ? *list : wxArrayString();
}

void Prefs::SetStringList(const wxString& prefix, const wxArrayString& list)
{
    if (wxArrayString* held = Lookup<wxArrayString>(prefix))
        *held = list;
}

void Prefs::AddToStringList(const wxString& prefix, const wxString& text, size_t max_items)
{
    wxArrayString* list = Lookup<wxArrayString>(prefix);
    if (list == nullptr)
        return;
    list->Insert(text, 0);
    for (size_t i = list->size(); i-- > 1;) {
        if ((*list)[i] == text)
            list->RemoveAt(i);
    }
    while (list->size() > max_items)
        list->RemoveAt(list->size() - 1);
}

wxColourData Prefs::GetColourData() const
{
    wxColourData data;
    const wxString text = GetString(kColourDataKey);
    if (!text.empty() && !data.FromString(text))
        data = wxColourData();
    return data;
}

void Prefs::SetColourData(const wxColourData& data)
{
    SetString(kColourDataKey, data.ToString());
}

void Prefs::SetDefaults()
{
    const auto table = GetPrefTable();
    m_values.assign(table.size(), Value());
    for (size_t row = 0; row < table.size(); ++row) {
        const PrefDefinition& def = table[row];
        const wxString key = wxString::FromUTF8(def.key);
        if (def.default_value != nullptr) {
            const bool parsed =
                ParseValue(def.type, wxString::FromUTF8(def.default_value), &m_values[row]);
            wxASSERT_MSG(parsed, "Prefs: bad default of \"" + key + "\"");
        } else {
            m_values[row] = ComputedDefault(key);
        }
    }
}

bool Prefs::Load()
{
    AppLog("Loading preferences");
    SetDefaults();
    // Complaints of the library about the file go to the log, not a box.
    LogTargetGuard guard;
    wxString text;
    if (!ReadSettingsText(GetFilePath(), &text))
        return false;

    std::unique_ptr<wxFileConfig> config = MakeConfig(text);
    const auto table = GetPrefTable();
    for (size_t row = 0; row < table.size(); ++row) {
        const PrefDefinition& def = table[row];
        const wxString key = wxString::FromUTF8(def.key);
        if (def.type == PrefType::List) {
            m_values[row] = ReadList(*config, key);
            continue;
        }
        wxString stored;
        Value value;
        if (config->Read(key, &stored) && ParseValue(def.type, stored, &value)) {
            ApplyStoredValueRules(key, &value);
            m_values[row] = std::move(value);
        }
    }
    return true;
}

bool Prefs::Save()
{
    AppLog("Saving preferences");
    if (m_layout_source) {
        const wxString layout = m_layout_source();
        if (!layout.empty())
            SetString(kLayoutKey, layout);
    }

    LogTargetGuard guard;
    std::unique_ptr<wxFileConfig> config = MakeConfig(wxString());
    const auto table = GetPrefTable();
    for (size_t row = 0; row < table.size(); ++row) {
        const wxString key = wxString::FromUTF8(table[row].key);
        if (const wxArrayString* list = std::get_if<wxArrayString>(&m_values[row])) {
            for (size_t i = 0; i < list->size(); ++i)
                config->Write(key + wxString::Format("%zu", i), (*list)[i]);
        } else {
            config->Write(key, FormatValue(m_values[row]));
        }
    }
    wxString text;
    wxStringOutputStream output(&text, wxConvUTF8);
    return config->Save(output, wxConvUTF8) && WriteSettingsText(GetFilePath(), text);
}

Prefs& GetPrefs()
{
    static Prefs prefs;
    return prefs;
}

int GetMeasurementUnit()
{
    return static_cast<int>(GetPrefs().GetInt("Units of measurement"));
}
