// The designer's windows offscreen behind a recording host, for the test programs of the designer.
#pragma once

#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/zInit.h"
#include "common/zVntIniFile.h"
#include "data/zInfoFieldInput.h"
#include "design/DMContainer.h"
#include "design/DMNewDg.h"
#include "design/DMVariableDg.h"
#include "platform/com/ComObj.h"
#include "platform/com/ComServer.h"
#include "platform/filer/ObjectText.h"
#include "platform/testing/FormFit.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/DataStub.h"
#include "testing/GdiStub.h"
#include "vantu/automation/IGDI_It.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace designertest {

using namespace vantu;
using namespace vantu::design;

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// a comparison.
inline QByteArray readAll(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Acts on the modal dialog of type D once it runs; the action closes it.
template <class D> void whenModal(std::function<void(D&)> Act) {
    // Must be queued before the command that opens the dialog: the zero timer fires once, inside
    // the dialog's own event loop, while the caller is still blocked in it.
    QTimer::singleShot(0, [Act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no " << D::staticMetaObject.className() << " open";
            // A dialog of another type is closed as well, since its event loop would otherwise
            // keep the test waiting.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        Act(*dialog);
    });
}

// Base fixture: a container inside a host widget, with call-backs that record what the designer
// tells its host and answer from the same maps.
class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings of the test's own data root, as the library has them.
        GeneralInit();
        SetFormsDirectory(user.filePath("Forms"));
        host = std::make_unique<QWidget>();
        host->resize(1000, 760);
        // The host is the parent and deletes the container, so the raw pointer is valid only until
        // TearDown resets the host.
        container = new TfrmContainer(host.get());
        container->setGeometry(0, 0, 1000, 752);
        // The call-backs are set before CreateWindows, so what the windows report while they are
        // built is recorded too.
        container->Events.SetItemEnabled = [this](uint16_t Id, bool On) {
            enabled[Id] = On;
            calls << QStringLiteral("%1 %2").arg(Id).arg(On ? "on" : "off");
        };
        // An item never set counts as enabled, while IsItemDown takes one never set as up: 40
        // answers true until SetItemEnabled(40, false) has been called.
        container->Events.IsItemEnabled = [this](uint16_t Id) {
            return enabled.count(Id) ? enabled[Id] : true;
        };
        container->Events.SetItemDown = [this](uint16_t Id, bool Down) { down[Id] = Down; };
        container->Events.IsItemDown = [this](uint16_t Id) { return down.count(Id) && down[Id]; };
        container->CreateWindows();
        container->ReloadSettings();
        container->ShowDesigner();
        host->show();
        QApplication::setActiveWindow(host.get());
        // Keys and focus go to the active window, so activation is awaited before the engine is
        // switched on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        design()->Engine()->SetActive(true);
        QApplication::processEvents();
    }
    void TearDown() override {
        host.reset();
        // The clipboard belongs to the whole process; what one test copied must not be there for
        // the next one to paste.
        QApplication::clipboard()->clear();
    }

    TfrmDesign* design() const { return container->Design(); }
    TDesignEngine* engine() const { return design()->Engine(); }
    // The palette button of Name pressed, then a click at At on Target (the design window).
    QWidget* place(const char* Button, QPoint At, QWidget* Target = nullptr) {
        container->PaletteButton(QLatin1String(Button))->trigger();
        QTest::mouseClick(Target ? Target : design(), Qt::LeftButton, {}, At);
        QApplication::processEvents();
        // The result is the engine's selection after the click, not a search by name, so it relies
        // on a placed control becoming the selected one.
        return engine()->Control();
    }
    // With fewer than Count calls recorded the start is negative and the whole list comes back: 3
    // calls and a Count of 5 give mid(-2), all three.
    QStringList lastCalls(int Count) const { return calls.mid(calls.size() - Count); }
    QString formsFolder() const {
        EXPECT_EQ(user.filePath("Forms"), GetFormsDirectory());
        QDir().mkpath(GetFormsDirectory());
        return GetFormsDirectory();
    }

    vantu::testing::TIsolatedUser user;
    RecordingMessageService messages;
    // Declared after messages, so it is destroyed first and the scope ends while the service still
    // exists.
    ScopedMessageService scoped{messages};
    std::unique_ptr<QWidget> host;
    TfrmContainer* container = nullptr;
    std::map<int, bool> enabled;
    std::map<int, bool> down;
    QStringList calls;
};

struct TField {
    QString Name, Prompt, Default;
    TCtxtType Kind;
};

// The variables the document service and the data service answer: per document, the public
// store under the empty name; the documents fed from a database.
struct TVariables {
    // Static, so that a test can fill it without reaching the stub objects; it outlives each test
    // and NewForm::SetUp empties it.
    static inline std::map<QString, QList<TField>> Of;
    static inline QStringList WithRecords;
};

struct TVariablesGdi : vantu::testing::TGdiStub {
    const QStringList* GetVariableNamesOf(const QString& Document) override {
        m_names.clear();
        // The public store gives no names here, even when Of has an entry under the empty name;
        // the data stub does list that entry.
        if (!Document.isEmpty())
            for (const TField& f : TVariables::Of[Document])
                m_names << f.Name;
        // The list is a member refilled by each call, so the pointer shows the latest document's
        // names only.
        return &m_names;
    }
    QStringList m_names;
};

struct TVariablesData : vantu::testing::TDataStub {
    void SetParam(const QString&, const QString& Document) override {
        // Starts a new query: the fields must be chosen after this call, by name or all, or
        // GetListFieldInput adds nothing.
        m_current = Document;
        m_listed.clear();
        m_all = false;
    }
    void SetListField(const QStringList& Names, bool& Ok) override {
        m_listed = Names;
        Ok = true;
    }
    void SetListAllFields() override { m_all = true; }
    void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) override {
        Ok = true;
        // Records come in the order of the document's fields, not of the names asked for; unknown
        // names are passed over and Ok is still true.
        for (const TField& f : TVariables::Of[m_current])
            if (m_all || m_listed.contains(f.Name)) {
                // The stub keeps no pointer to the record, so its release is up to whoever
                // receives the list.
                auto* record = new TInfoFieldInput;
                record->Name = f.Name;
                record->Prompt = f.Prompt;
                record->DefaultValue = f.Default;
                record->Kind = f.Kind;
                List->append(record);
            }
    }
    void IsRecord(bool& HasRecord) override {
        HasRecord = TVariables::WithRecords.contains(m_current);
    }
    QString m_current;
    QStringList m_listed;
    bool m_all = false;
};

// The document service is created by its class identifier, as the program serves it.
class NewForm : public Designer {
protected:
    void SetUp() override {
        Designer::SetUp();
        RegisterLocalClass(gdi);
        container->Data = data.get();
        TVariables::Of.clear();
        TVariables::WithRecords.clear();
    }
    void TearDown() override {
        // Revoked before the fixture's members go, because the registered factory is one of them.
        RevokeLocalClass(CLASS_GDI);
        Designer::TearDown();
    }
    // New, the documents added one by one with the add button, then OK; a dialog that stays
    // open is noted and cancelled.
    void newForm(const QStringList& Files, bool Generate, int Fixed = 0) {
        stayedOpen = false;
        // Capturing by reference holds because New and the processEvents after it both run before
        // this method returns.
        whenModal<TChooseNew>([&](TChooseNew& d) {
            d.rbDocuments->setChecked(true);
            for (const QString& file : Files) {
                // The answer is queued first because the click asks for the file name at once.
                messages.queueText(file);
                d.btnAdd->click();
            }
            d.cbGenerate->setChecked(Generate);
            d.cbFixedQuantity->setChecked(Fixed > 0);
            if (Fixed > 0)
                d.seQuantity->setValue(Fixed);
            d.btnOK->click();
            // Still visible after OK means the choice was refused; rejecting it lets New return.
            if (d.isVisible()) {
                stayedOpen = true;
                d.reject();
            }
        });
        container->New();
        QApplication::processEvents();
    }
    // As the window sends it: a click, then the double click in its place.
    static void doubleClick(QWidget* Target, QPoint At) {
        QTest::mouseClick(Target, Qt::LeftButton, {}, At);
        QTest::mouseDClick(Target, Qt::LeftButton, {}, At);
        QTest::mouseRelease(Target, Qt::LeftButton, {}, At);
    }
    // Gives null when no control has the name or the one that has it is not a C.
    template <class C = QWidget> C* find(const char* Name) const {
        return design()->findChild<C*>(QLatin1String(Name));
    }
    QStringList inputs(const char* Class) const {
        QStringList names;
        // Searches nested controls too; Class is the full name with its namespace, such as
        // vantu::design::TCustomEditor.
        for (QWidget* w : design()->findChildren<QWidget*>())
            if (w->inherits(Class))
                names << w->objectName();
        return names;
    }

    TComObjectFactory<TVariablesGdi> gdi{CLASS_GDI, "GDI_It", "GDI_It"};
    ComPtr<TVariablesData> data{new TVariablesData};
    bool stayedOpen = false;
};

} // namespace designertest
