// Stand-ins for the panes not built yet: the scene navigator's rows and the
// format panel. Each answers every request harmlessly and writes one line
// to the application log the first time it is asked anything, so that a
// feature that does nothing says so.
#pragma once

#include "foundation/notbuiltnotice.h"
#include "view/formatpanelservices.h"
#include "view/navigatorservices.h"

class NullNavigator : public NavigatorServices {
public:
    void Repopulate() override { m_notice.Note(); }
    bool IsPageVisible(uint32_t page) override;
    void ShowCaretPosition(const ScriptPosition& position) override;
    void SetCurrentRow(int row) override;
    const Paragraph* GetCurrentParagraph() override;
    void RefreshParagraph(const ScriptPosition& position) override;
    bool IsDragging() const override;
    void SetDragging(bool dragging) override;
    bool GetSelectedRange(ScriptRange& range) const override;
    void SetSelectAfterRepopulate(const ScriptRange& range) override;
    void Freeze(bool freeze) override;
    void FocusList() override { m_notice.Note(); }
    void SetProgress(int percent, const wxString& text) override;
    void ShowProgress(bool show) override;

    bool WasUsed() const { return m_notice.WasNoted(); }

private:
    // Asked from const methods too.
    mutable NotBuiltNotice m_notice{"scene navigator"};
};

class NullFormatPanel : public FormatPanelServices {
public:
    void ShowCurrentStyle() override { m_notice.Note(); }

    bool WasUsed() const { return m_notice.WasNoted(); }

private:
    NotBuiltNotice m_notice{"format panel"};
};
