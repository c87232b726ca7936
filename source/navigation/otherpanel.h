// The list panels over the screenplay's locations and over its four other
// lists (scene intros, scene times, character extensions, transitions),
// one of which a drop-down list chooses.
#pragma once

#include "navigation/listpanel.h"

class LocationPanel : public ListPanel {
public:
    explicit LocationPanel(wxWindow* parent);

    void Populate() override;

protected:
    void OnRebuild(wxCommandEvent& event) override;
};

class OtherPanel : public ListPanel {
public:
    enum { ID_CHOOSER = 6000 };

    explicit OtherPanel(wxWindow* parent);

    void Populate() override;
    // Also shows the document's chosen list in the chooser and offers the
    // Separator button only for the scene times.
    void UpdateForActiveView() override;

protected:
    // Reset All: the four lists go back to their default contents.
    void OnRebuild(wxCommandEvent& event) override;
    // Separator: edits the scene-time separator.
    void OnSort(wxCommandEvent& event) override;
    void OnSize(wxSizeEvent& event) override;

private:
    void OnChoice(wxCommandEvent& event);
    // The Separator button is offered only for the scene times.
    void ShowSeparatorButton(bool show);

    wxDECLARE_EVENT_TABLE();
};
