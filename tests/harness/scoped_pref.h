// Sets one setting for a scope and puts its old value back when the scope
// ends, so that a test leaves the settings as it found them.
#pragma once

#include "prefs/prefs.h"

#include <wx/string.h>

class ScopedPref {
public:
    ScopedPref(const wxString& key, const wxString& value) : m_key(key), m_kind(Kind::Text)
    {
        m_text = GetPrefs().GetString(key);
        GetPrefs().SetString(key, value);
    }
    ScopedPref(const wxString& key, const char* value) : ScopedPref(key, wxString(value)) {}
    ScopedPref(const wxString& key, bool value) : m_key(key), m_kind(Kind::Flag)
    {
        m_flag = GetPrefs().GetBool(key);
        GetPrefs().SetBool(key, value);
    }
    ScopedPref(const wxString& key, long value) : m_key(key), m_kind(Kind::Number)
    {
        m_number = GetPrefs().GetInt(key);
        GetPrefs().SetInt(key, value);
    }
    ScopedPref(const wxString& key, int value) : ScopedPref(key, static_cast<long>(value)) {}
    ~ScopedPref()
    {
        switch (m_kind) {
        case Kind::Text:
            GetPrefs().SetString(m_key, m_text);
            break;
        case Kind::Flag:
            GetPrefs().SetBool(m_key, m_flag);
            break;
        case Kind::Number:
            GetPrefs().SetInt(m_key, m_number);
            break;
        }
    }
    ScopedPref(const ScopedPref&) = delete;
    ScopedPref& operator=(const ScopedPref&) = delete;

private:
    enum class Kind { Text, Flag, Number };
    wxString m_key;
    Kind m_kind;
    wxString m_text;
    bool m_flag = false;
    long m_number = 0;
};
