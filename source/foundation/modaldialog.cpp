#include "foundation/modaldialog.h"

#include "foundation/mainwindow.h"
#include "foundation/testhook.h"
#include "foundation/vlwindows.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

int ShowModalDialog(MainWindowServices* main, wxDialog* dialog)
{
    if (auto* own = dynamic_cast<VLDialog*>(dialog))
        return own->ShowModal();
    return RunAsModalDialog(main, *dialog, [dialog] {
        ModalTestHook* hook = GetModalTestHook();
        return hook ? hook->RunModal(*dialog) : dialog->ShowModal();
    });
}

int RunAsModalDialog(MainWindowServices* main, wxDialog& dialog,
                     const std::function<int()>& modal_loop)
{
    // Either window may be destroyed while the dialog runs.
    wxWeakRef<wxWindow> focus(wxWindow::FindFocus());
    wxWeakRef<wxDialog> previous;
    if (main) {
        if (main->GetWindow() && dialog.GetParent() == main->GetWindow())
            main->HideFloatingFrames();
        previous = main->GetCurrentModalDialog();
        if (previous)
            previous->Disable();
        main->SetCurrentModalDialog(&dialog);
    }
    // A frozen window does not paint: behind the dialog the main window
    // would stay black wherever the dialog or another window uncovers it.
    // Its freeze is lifted while the dialog runs and put back after.
    wxWeakRef<wxWindow> frozen(main ? main->GetWindow() : nullptr);
    int freezes = 0;
    while (frozen && frozen->IsFrozen()) {
        frozen->Thaw();
        ++freezes;
    }

    const int result = modal_loop();

    for (; frozen && freezes > 0; --freezes)
        frozen->Freeze();

    if (main && GetMainWindow() == main) {
        if (previous) {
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
