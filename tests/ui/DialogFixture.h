#pragma once
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/Preferences.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/DialogHelpers.h"

#include <gtest/gtest.h>

#include <wx/event.h>

#include <string>
#include <vector>

// Preferences in memory for the dialog helpers, and message boxes recorded (answered with
// `answer`) instead of shown.
class DialogFixture : public testing::Test {
protected:
    void SetUp() override {
        prefs.LoadPreferences();
        SetAppPreferences(&prefs);
        m_oldHook = SetMessageBoxHook([this](const std::string& text, unsigned type) {
            messages.push_back(text);
            types.push_back(type);
            return answer;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(m_oldHook);
        SetAppPreferences(nullptr);
    }

    // A click on a dialog button, as the button sends it.
    static void Click(CDialog& d, int id) {
        wxCommandEvent click(wxEVT_BUTTON, ToWxId(id));
        click.SetEventObject(d.GetDlgItem(id));
        d.GetDlgItem(id)->GetEventHandler()->ProcessEvent(click);
    }

    CMemorySettingsStore store;
    CPreferences prefs{store};
    std::vector<std::string> messages;
    std::vector<unsigned> types;
    int answer = IDOK;

private:
    CMessageBoxHook m_oldHook;
};
