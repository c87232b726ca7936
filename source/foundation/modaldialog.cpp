#include "foundation/modaldialog.h"

#include "foundation/dialoghost.h"
#include "foundation/modalthaw.h"
#include "foundation/testhook.h"
#include "foundation/vlwindows.h"
#include "foundation/windowplacement.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

int ShowModalDialog(DialogHost* main, wxDialog* dialog)
{
    if (auto* own = dynamic_cast<VLDialog*>(dialog))
        return own->ShowModal();
    return RunAsModalDialog(main, *dialog, [dialog] {
        ModalTestHook* hook = GetModalTestHook();
        return hook ? hook->RunModal(*dialog) : dialog->ShowModal();
    });
}

int RunAsModalDialog(DialogHost* main, wxDialog& dialog,
                     const std::function<int()>& modal_loop)
{
    // Either window may be destroyed while the dialog runs.
    wxWeakRef<wxWindow> focus(wxWindow::FindFocus());
    wxWeakRef<wxDialog> previous;
    bool disabled = false;
    if (main) {
        if (main->GetWindow() && dialog.GetParent() == main->GetWindow())
            main->HideFloatingFrames();
        previous = main->GetCurrentModalDialog();
        // A dialog in its own modal loop takes no input while this one runs
        // modally anyway. Disabling it would drop its input grab for good,
        // and afterwards the keys meant for it would reach the dialog
        // beneath it (Escape there would close the wrong one).
        disabled = previous && !previous->IsModal();
        if (disabled)
            previous->Disable();
        main->SetCurrentModalDialog(&dialog);
    }

    int result = 0;
    {
        const MainWindowThaw thaw(main);
        const KeptPlacement placement(dialog);
        result = modal_loop();
    }

    if (main && GetDialogHost() == main) {
        if (previous) {
            if (disabled)
                previous->Enable();
            main->SetCurrentModalDialog(previous);
            main->PostRaiseModalDialog();
        } else {
            main->SetCurrentModalDialog(nullptr);
        }
    }
    if (focus)
        focus->SetFocus();
    return result;
}

MainWindowThaw::MainWindowThaw(DialogHost* main) : m_window(main ? main->GetWindow() : nullptr)
{
    while (m_window && m_window->IsFrozen()) {
        m_window->Thaw();
        ++m_freezes;
    }
}

MainWindowThaw::~MainWindowThaw()
{
    for (; m_window && m_freezes > 0; --m_freezes)
        m_window->Freeze();
}
