#pragma once

// What the wizard tests share: the batch fixture with the recording session and document
// service, a data engine whose documents carry the variables the test names, and the wizard
// opened offscreen.
#include "BatchTestSupport.h"

#include "batch/BWizBatchDg.h"
#include "common/zEnumDefs.h"
#include "platform/testing/Peer.h"
#include "testing/DataStub.h"

namespace vantu::batch::testing {

// The input fields every document has for the data engine, in order.
struct TDocField {
    TDocField(QString Name, TCtxtType Kind = ctStandard) : Name(std::move(Name)), Kind(Kind) {}
    QString Name;
    TCtxtType Kind = ctStandard;
    QString Prompt;
    QStringList Values; // a value list
    QString Mask;       // a masked entry
};
QList<TDocField>& documentFields();

class TFieldsData : public vantu::testing::TDataStub {
public:
    void SetListField(const QStringList&, bool& Ok) override { Ok = true; }
    void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) override;
};

// Serves the recording classes and the data engine above for its lifetime.
class ScopedWizardClasses : public ScopedRecordingClasses {
public:
    ScopedWizardClasses();
    ~ScopedWizardClasses();
};

class WizardTest : public BatchTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What a test gives the wizard before Init (its database layer and data module).
    virtual void prepare(TWizBatchDlg&) {}
    // A new wizard on the batch at Path (empty: a new batch), shown offscreen.
    TWizBatchDlg& open(int Mode, const QString& Path = QString());
    TWizBatchDlg& dlg() const { return *m_dlg; }
    QString page() const;
    void next();
    void back();
    // Triggers the item of the series grid's menu.
    void menu(const char* Item);
    // A label document file in the data root.
    QString document(const QString& Name);
    // The files of the batch folder, sorted.
    QStringList batchFiles() const;
    // The series table as the Paradox peer reads it: the field lines, then one line per row.
    QStringList dumpTable(const QString& Path) const;
    // The rows of the series table open in the wizard: the cells of each row joined by "|".
    QStringList gridRows() const;

    std::unique_ptr<ScopedWizardClasses> m_classes;
    std::unique_ptr<TWizBatchDlg> m_dlg;
};

} // namespace vantu::batch::testing
