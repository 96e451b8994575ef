// The whole program on scripted user seams: the settings store, message
// boxes, file dialogs, the data-entry dialog and the design title answer
// from the test; the response-selection dialog picks `response` and the
// termination prompt "Zin".  A fixture that needs more seams (a scripted
// printer) sets them in `moreSeams`.
#pragma once

#include <QAction>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/application.h"
#include "lcdesign/selection.h"
#include "schematics/schematicseam.h"
#include "support/scripted.h"

namespace filter::testing {

class AcceptTitle : public TitleSeam {
public:
    std::string askTitle(const std::string& proposal) override { return proposal; }
};

struct ProgramFixture : ::testing::Test {
    MemorySettings settings;
    ScriptedMessageBox box;
    ScriptedFileDialog files;
    ScriptedPrompt prompt;
    AcceptTitle titles;
    TempFolder userData;
    int response = 0;  // the response kind the selection dialog picks
    std::unique_ptr<Application> app;

    virtual void moreSeams(AppSeams&) {}

    void SetUp() override {
        settings.values[{"Notepad", "Usage", "timesused"}] = "10";  // no commercial message
        AppSeams seams;
        seams.settings = &settings;
        seams.messages = &box;
        seams.files = &files;
        seams.prompt = &prompt;
        seams.titles = &titles;
        seams.selectFunction = [this] {
            ResponseSelection sel;
            sel.activate(app->model());
            sel.chooseResponse(app->model(), response);
            sel.accept(app->model());
            return true;
        };
        seams.askTermination = [] { return std::string("Zin"); };
        seams.userDataFolder = userData.path();
        moreSeams(seams);
        app = std::make_unique<Application>(FILTER_TABLES_DIR "/..", seams);
        app->window().resize(1200, 900);
        app->window().show();
    }
    // Runs a menu item, which must exist and be enabled.
    void trigger(const char* name) {
        QAction* a = app->window().action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    bool enabled(const char* name) { return app->window().action(QString::fromLatin1(name))->isEnabled(); }
    // The sample Butterworth saved to `folder`, FILE > New and the sample
    // Chebyshev designed: the Butterworth is then the comparison design
    // that openComparison loads into slot 1.
    void chebyshevAfterSavedButterworth(TempFolder& folder) {
        trigger("butterworth");
        files.answers.push_back(folder.file("bw.sch"));
        trigger("savefilter");
        trigger("newfilter");
        trigger("chebyshev");
    }
    void openComparison(TempFolder& folder) {
        files.answers.push_back(folder.file("bw.sch"));
        trigger("openfilter");
    }
};

}  // namespace filter::testing
