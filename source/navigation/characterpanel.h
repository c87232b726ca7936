// The list panel over the screenplay's character names, which keeps the
// character records beside the names in step, marks the rows of retained
// characters with a bullet and asks before deleting one. Its entry dialog
// adds the character's gender and the Retain box.
#pragma once

#include "records/characterdata.h"
#include "navigation/listpanel.h"

class wxCheckBox;

class CharacterItemEditDialog : public ListItemEditDialog {
public:
    enum { ID_FEMALE = 6100, ID_MALE = 6101, ID_OTHER = 6102, ID_RETAIN = 6103 };

    CharacterItemEditDialog(wxWindow* panel, const wxString& prompt, const wxString& title, const wxString& value,
                            const CharacterData& record);

    // "F", "M", "O" or empty, after the checked gender box.
    wxString GetGender() const;
    bool IsRetained() const;
    wxCheckBox* GetCheckBox(int id) const;

private:
    void OnGenderCheckBox(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxCheckBox* m_gender[3] = {};
    wxCheckBox* m_retain = nullptr;
    bool m_was_retained = false;

    wxDECLARE_EVENT_TABLE();
};

class CharacterPanel : public ListPanel {
public:
    explicit CharacterPanel(wxWindow* parent);

    void Populate() override;
    // Sets or clears the bullet before the row's text.
    void MarkRow(int row, bool marked);

protected:
    void AddItem(const wxString& name) override;
    void SetItem(int index, const wxString& name) override;
    void RemoveItem(int index) override;
    void SortItems() override;
    void ReadItemDialog(ListItemEditDialog& dialog) override;
    bool ConfirmDelete(int index) override;
    ListItemEditDialog* CreateItemDialog(const wxString& title, const wxString& value, int index) override;
    void OnEdit(wxCommandEvent& event) override;
    void OnRebuild(wxCommandEvent& event) override;

private:
    bool m_retain = false;
    wxString m_gender;
};
