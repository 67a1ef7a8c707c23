// The form controller, the record selection and the input and card controllers over the stubs
// of platform/testing and a recording view: what the form offers for a document, what it hands
// to the job, and what it keeps in the settings (read back by crudini) and in
// "FormulFileNames.sav".
#include "formulary/FBDFieldCtrl.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FInputCtrls.h"
#include "formulary/tests/FormularyTestSupport.h"
#include "formulary/tests/RecordingView.h"

#include "platform/testing/Peer.h"

using namespace vantu;
using namespace vantu::formulary;
using namespace vantu::formulary::testing;

namespace {

class FormController : public FormTest {
protected:
    // The standard form of the job's document "Label.~dct"; the operator acts while it shows.
    void openStandard(std::function<void(TFormulCtrl&, TRecordingView&)> Operator = {}) {
        m_info->DocumentFile = path("Label.~dct");
        m_ctrl = std::make_unique<TFormulCtrl>([this, Operator](int) {
            auto view = std::make_unique<TRecordingView>();
            m_view = view.get();
            if (Operator)
                view->Operator = [this, Operator](TFormulCtrl& C) { Operator(C, *m_view); };
            return view;
        });
        m_dispatch->OnPrint = [this] {
            if (m_printsComplete)
                m_ctrl->AfterPrint(); // the job reached "done"
        };
        m_ctrl->OpenStandardForm(m_info.get(), m_data.get(), &m_holder, m_gdi.get(),
                                 m_dispatch.get(), m_layer.get());
    }
    // The standard form with its list of documents.
    void openWithList(std::function<void(TFormulCtrl&, TRecordingView&)> Operator = {}) {
        m_ctrl = std::make_unique<TFormulCtrl>([this, Operator](int) {
            auto view = std::make_unique<TRecordingView>();
            m_view = view.get();
            if (Operator)
                view->Operator = [this, Operator](TFormulCtrl& C) { Operator(C, *m_view); };
            return view;
        });
        m_ctrl->OpenCustomForm(QString(), m_info.get(), &m_holder, m_gdi.get(), m_dispatch.get(),
                               m_layer.get(), m_data.get());
    }

    std::unique_ptr<TFormulCtrl> m_ctrl;
    TRecordingView* m_view = nullptr;
    bool m_printsComplete = true;
};

TEST_F(FormController, ADocumentWithoutVariablesShowsTheSmallForm) {
    openStandard();
    EXPECT_TRUE(m_view->Calls.contains("HideSheets"));
    EXPECT_FALSE(m_ctrl->InputCtrl());
    EXPECT_FALSE(m_ctrl->RecordCtrl());
    EXPECT_TRUE(m_ctrl->CardCtrl());
    EXPECT_FALSE(m_info->HasVariables);
    EXPECT_EQ(path("Label.dct"), m_view->Controls["cbFile"].Text)
        << "the form names the document, not its working copy";
    EXPECT_FALSE(m_view->enabled("cbFile"));
    EXPECT_FALSE(m_view->shown("btnSelFile"));
    EXPECT_EQ(QStringList({"Page", "Zebra"}), m_view->Printers);
}

// The data's "@QTY" joins every document with record fields, even one whose labels never show it.
TEST_F(FormController, TheQtyFieldJoinsADocumentWithRecordFields) {
    withRecords();
    m_data->Existing = QStringList{"@QTY"};
    SetIndexCheck(false);
    openStandard();
    EXPECT_EQ(QStringList({"SetListField Code", "SetListField Code,@QTY"}),
              m_data->Calls.mid(0, 2));
    EXPECT_TRUE(m_ctrl->HasQtyField());
    EXPECT_TRUE(m_view->shown("chkaQTY"));
    EXPECT_TRUE(m_view->enabled("chkaQTY"));
    EXPECT_TRUE(m_view->shown("chkLimitQty"));
    EXPECT_EQ("Limited to :", m_view->Controls["lblPrinting"].Caption);

    // Without record fields the data's "@QTY" stays out.
    m_data->HasRecords = false;
    m_data->Calls.clear();
    m_gdi->Names = QStringList{"Lot"};
    openStandard();
    EXPECT_EQ(QStringList{"SetListField Lot"}, m_data->Calls.mid(0, 1));
    EXPECT_FALSE(m_view->shown("chkaQTY"));
}

// The quantity box follows the limit and the selection method.
TEST_F(FormController, TheLimitAndTheMethodDecideTheQuantityBox) {
    withRecords();
    SetIndexCheck(false);
    m_layer->Filters = QStringList{"North"};
    openStandard();
    struct TStep {
        const char* Action;
        bool QuantityEnabled;
        bool LimitShown;
        const char* Caption;
    };
    const TStep steps[] = {
        {"open", false, true, "Limited to :"},        {"limit", true, true, "Limited to :"},
        {"unlimit", false, true, "Limited to :"},     {"From index", true, false, "Printing of :"},
        {"From filter", false, true, "Limited to :"}, {"Full table", false, true, "Limited to :"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Action);
        const QString action = QString::fromLatin1(step.Action);
        if (action == "limit" || action == "unlimit")
            m_view->click("chkLimitQty");
        else if (action != "open")
            m_view->SelectComboItem("cbSelMethod", action);
        EXPECT_EQ(step.QuantityEnabled, m_view->enabled("spQuantity"));
        EXPECT_EQ(step.LimitShown, m_view->shown("chkLimitQty"));
        EXPECT_EQ(step.Caption, m_view->Controls["lblPrinting"].Caption);
    }
}

TEST_F(FormController, APrintAgainReusesTheDataUntilSomethingChanges) {
    QStringList reuse;
    QStringList captions;
    openStandard([&](TFormulCtrl& C, TRecordingView& V) {
        const auto print = [&] {
            C.Print();
            reuse << (m_info->ReuseData ? "reuse" : "compute");
            captions << V.Controls["btnPrint"].Caption;
        };
        print();
        print();
        C.SetQuantity(3);
        captions << V.Controls["btnPrint"].Caption;
        print();
    });
    EXPECT_EQ(QStringList({"compute", "reuse", "compute"}), reuse);
    EXPECT_EQ(QStringList({"RePrint", "RePrint", "Print", "RePrint"}), captions);
    EXPECT_EQ(3, m_info->Quantity);
    EXPECT_EQ("print", m_info->Mode);
    EXPECT_EQ(QString(), m_info->OutputFile) << "the form prints to the printer";
}

// A print that fails leaves "Print" and nothing to reuse: the next print computes anew.
TEST_F(FormController, AFailedPrintIsComputedAnewNextTime) {
    for (auto failure : {TFakeDispatch::fRaise, TFakeDispatch::fFalse}) {
        SCOPED_TRACE(failure == TFakeDispatch::fRaise ? "raising" : "answering false");
        m_dispatch->Failure = failure;
        m_dispatch->Calls.clear();
        m_printsComplete = false;
        bool printingAfter = true;
        QString caption;
        bool reused = true;
        openStandard([&](TFormulCtrl& C, TRecordingView& V) {
            C.Print();
            printingAfter = C.Printing();
            caption = V.Controls["btnPrint"].Caption;
            EXPECT_FALSE(C.Printed());
            m_dispatch->Failure = TFakeDispatch::fNone;
            C.Print();
            reused = m_info->ReuseData;
        });
        EXPECT_FALSE(printingAfter);
        EXPECT_EQ("Print", caption);
        EXPECT_FALSE(reused);
        EXPECT_EQ(QStringList({"Print", "Print"}), m_dispatch->Calls);
    }
}

TEST_F(FormController, AQuantityBelowOneIsOne) {
    openStandard([](TFormulCtrl& C, TRecordingView&) {
        for (int value : {0, -3}) {
            C.SetQuantity(value);
            EXPECT_EQ(1, C.Quantity()) << value;
        }
        C.SetQuantity(7);
        EXPECT_EQ(7, C.Quantity());
    });
    // A quantity kept between forms that is 0 opens as 1.
    SetIsQteInMemory(true);
    SetInitQuantity(0);
    openStandard();
    EXPECT_EQ(1, m_ctrl->Quantity());
    EXPECT_EQ("1", m_view->Controls["spQuantity"].Text);
    SetInitQuantity(12);
    openStandard();
    EXPECT_EQ(12, m_ctrl->Quantity());
}

// Card sides by the settings and the printer: a one-sided printer keeps exactly one side.
TEST_F(FormController, CardSidesFollowTheSettingsAndThePrinter) {
    struct TCase {
        bool Recto, Verso, Duplex;
        const char* Clicks;
        bool FrontChecked, BackChecked;
        uint8_t Sides;
    };
    const TCase cases[] = {
        {true, false, false, "", true, false, 1},
        {true, false, false, "V", false, true, 2},
        {true, false, false, "R", true, false, 1}, // unchecking the only side checks it again
        {false, true, false, "", false, true, 2},
        {true, false, true, "V", true, true, 3},
        {true, false, true, "VR", false, true, 2},
        {true, false, true, "R", false, false, 3}, // nothing ticked prints both sides
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("recto %1 verso %2 duplex %3 clicks %4")
                         .arg(c.Recto)
                         .arg(c.Verso)
                         .arg(c.Duplex)
                         .arg(c.Clicks)
                         .toStdString());
        SetFormularyPrintRecto(c.Recto);
        SetFormularyPrintVerso(c.Verso);
        m_printer->Duplex = c.Duplex;
        openStandard([&](TFormulCtrl& C, TRecordingView& V) {
            for (const char* k = c.Clicks; *k; ++k)
                V.click(*k == 'R' ? "chkRecto" : "chkVerso");
            EXPECT_EQ(c.FrontChecked, V.checked("chkRecto"));
            EXPECT_EQ(c.BackChecked, V.checked("chkVerso"));
            C.Print();
        });
        EXPECT_EQ(c.Sides, m_info->SideMode);
        EXPECT_EQ(c.Duplex, m_ctrl->CardCtrl()->Duplex());
    }
}

TEST_F(FormController, WithoutStripeDataTracksAreNeverEncoded) {
    SetFormularyEncodeStripe(true);
    m_gdi->Stripe = false;
    openStandard([](TFormulCtrl& C, TRecordingView& V) {
        EXPECT_TRUE(V.shown("chkEncodeTracks"));
        EXPECT_FALSE(V.enabled("chkEncodeTracks"));
        EXPECT_FALSE(V.checked("chkEncodeTracks"));
        C.Print();
    });
    EXPECT_FALSE(m_info->EncodeTracks);
    EXPECT_EQ("0", setting("Formulary", "Encode Stripe"));

    m_gdi->Stripe = true;
    SetFormularyEncodeStripe(true);
    openStandard([](TFormulCtrl& C, TRecordingView& V) {
        EXPECT_TRUE(V.checked("chkEncodeTracks"));
        C.Print();
    });
    EXPECT_TRUE(m_info->EncodeTracks);
    EXPECT_EQ("1", setting("Formulary", "Encode Stripe"));
}

// After a change of document the box shows what the job gets, whatever the box showed before:
// a document with stripe data takes the setting, one without is never encoded.
TEST_F(FormController, EncodeTracksIsWhatTheBoxShowsAfterAChangeOfDocument) {
    struct TCase {
        const char* Next;
        bool Stripe;
        bool Checked, Enabled;
        const char* Saved;
    };
    const TCase cases[] = {
        {"B.~dct", true, true, true, "1"},
        {"C.~dct", false, false, false, "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Next);
        SetFormularyEncodeStripe(true);
        m_gdi->Stripe = true;
        openStandard([&](TFormulCtrl& C, TRecordingView& V) {
            EXPECT_TRUE(V.checked("chkEncodeTracks")) << "the first document, with stripe data";
            EXPECT_TRUE(C.CardCtrl()->Encode());
            m_gdi->Stripe = c.Stripe;
            C.ChangeDocument(path(c.Next));
            EXPECT_EQ(c.Checked, V.checked("chkEncodeTracks"));
            EXPECT_EQ(c.Enabled, V.enabled("chkEncodeTracks"));
            EXPECT_EQ(c.Checked, C.CardCtrl()->Encode());
            C.Print();
        });
        EXPECT_EQ(c.Checked, m_info->EncodeTracks);
        EXPECT_EQ(c.Saved, setting("Formulary", "Encode Stripe"));
    }
}

// Values are checked in the order of the controls; the first refused one stops the print.
TEST_F(FormController, TheSecondInputRefusedStopsThePrintThere) {
    m_gdi->Names = QStringList{"Lot", "Weight", "Colour"};
    m_data->Inputs = {{"Lot", ctStandard, "", "", {}, "", ""},
                      {"Weight", ctStandard, "", "", {}, "", ""},
                      {"Colour", ctValueList, "", "Red", {"Red", "Blue"}, "", ""}};
    m_data->Refused = {"Weight=heavy"};
    openStandard([](TFormulCtrl& C, TRecordingView& V) {
        V.InputValues = QStringList{"Lot=L1", "Weight=heavy", "Colour=Blue"};
        C.Print();
        EXPECT_EQ("input Weight", V.Focused);
        V.InputValues[1] = "Weight=12";
        C.Print();
    });
    EXPECT_EQ(QStringList({"Lot=L1", "Weight=heavy", "Lot=L1", "Weight=12", "Colour=Blue"}),
              m_data->Checked);
    EXPECT_EQ(QStringList{"Print"}, m_dispatch->Calls) << "only the accepted values print";
    ASSERT_TRUE(m_info->Fields());
    QStringList values;
    for (int32_t i = 0; i < m_info->Fields()->Count(); ++i)
        values << m_info->Fields()->Items(i)->Value;
    EXPECT_EQ(QStringList({"L1", "12", "Blue"}), values);
}

// The options of the standard form, read back from the settings file by crudini.
TEST_F(FormController, TheFormKeepsItsOptionsInTheSettingsFile) {
    REQUIRE_PEER("crudini");
    withRecords();
    m_data->Existing = QStringList{"@QTY"};
    m_layer->Filters = QStringList{"North"};
    SetIsQteInMemory(true);
    openStandard([](TFormulCtrl& C, TRecordingView& V) {
        V.SelectComboItem("cbSelMethod", "From filter");
        V.click("chkaQTY");
        V.click("chkLimitQty");
        V.SetQuantity(25);
        C.Print();
    });
    EXPECT_EQ("1", setting("Formulary Option", "QtyCheck"));
    EXPECT_EQ("1", setting("Formulary Option", "LimitedCheck"));
    EXPECT_EQ("0", setting("Formulary Option", "IndexCheck"));
    EXPECT_EQ("1", setting("Formulary Option", "FilterCheck"));
    EXPECT_EQ("25", setting("Formulary Option", "InitQuantity"));
    EXPECT_TRUE(m_info->UseQtyField);
    EXPECT_TRUE(m_info->Limited);
    EXPECT_EQ(25, m_info->Quantity);

    // The next form opens with them, and the choices made there are kept in turn.
    openStandard([](TFormulCtrl& C, TRecordingView& V) {
        EXPECT_TRUE(V.checked("chkaQTY"));
        EXPECT_TRUE(V.checked("chkLimitQty"));
        EXPECT_EQ("From filter", V.Controls["cbSelMethod"].Text);
        EXPECT_EQ(25, C.Quantity());
        V.click("chkaQTY");
        V.click("chkLimitQty");
        V.SelectComboItem("cbSelMethod", "From index");
        V.IndexValues = QStringList{"C1", "S"};
        C.Print();
    });
    EXPECT_EQ("0", setting("Formulary Option", "QtyCheck"));
    EXPECT_EQ("0", setting("Formulary Option", "LimitedCheck"));
    EXPECT_EQ("1", setting("Formulary Option", "IndexCheck"));
    EXPECT_EQ("0", setting("Formulary Option", "FilterCheck"));
    EXPECT_TRUE(m_info->RecordMode);
}

// The recent documents of the standard form with a list: the entries that are no label
// documents drop, the remembered current one that left the list gives way to the first.
TEST_F(FormController, TheRecentDocumentsComeBackWithoutTheVanishedOnes) {
    const QString a = saveDocument(path("docs/A.dct"));
    const QString c = saveDocument(path("docs/C.dct"));
    const QString z = saveDocument(path("docs/Z.dct"));
    const QString b = path("docs/B.dct");
    writeFile(b, "no label document");
    writeFile(path("FormulFileNames.sav"),
              (QStringList{a, b, c, c, z}.join("\r\n") + "\r\n").toLatin1());
    openWithList();
    EXPECT_EQ(QStringList({a, c, c}), m_view->Documents);
    EXPECT_EQ(a, m_view->Controls["cbFile"].Text);
    EXPECT_EQ(a, m_info->DocumentFile);
    EXPECT_TRUE(m_data->Calls.contains("InitPrint " + a));
    EXPECT_TRUE(m_view->enabled("cbFile"));
    EXPECT_TRUE(m_view->shown("btnSelFile"));
    m_ctrl.reset();
    EXPECT_EQ((QStringList{a, c, c, a}.join("\r\n") + "\r\n").toLatin1(),
              fileBytes(path("FormulFileNames.sav")))
        << "the list, then the current document; CR LF";

    // A remembered document still in the list is the current one again.
    m_ctrl.reset();
    writeFile(path("FormulFileNames.sav"), (QStringList{a, c, c}.join("\r\n") + "\r\n").toLatin1());
    m_info->DocumentFile.clear();
    openWithList();
    EXPECT_EQ(c, m_info->DocumentFile);

    // A list of vanished documents opens the small form without a document.
    m_ctrl.reset();
    writeFile(path("FormulFileNames.sav"), (b + "\r\n" + b + "\r\n").toLatin1());
    m_info->DocumentFile.clear();
    openWithList();
    EXPECT_TRUE(m_view->Calls.contains("HideSheets"));
    EXPECT_TRUE(m_view->Documents.isEmpty());
    EXPECT_TRUE(m_info->DocumentFile.isEmpty());
}

TEST_F(FormController, AnUnreachableDatabaseSaysWhichAndStopsPrinting) {
    struct TCase {
        QString QueryName;
        const char* Message;
        const char* Answer;
    };
    const TCase cases[] = {
        {"", "The connection  '\\\\Stock \\ Articles \\ Code'  is not accessible !",
         "InitAnswer 1: "},
        {"Sales", "The connection  '\\\\Stock \\ Sales \\ Code'  is not accessible !",
         "InitAnswer 3: "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        withRecords();
        m_data->Binding[2] = "QueryName=" + c.QueryName;
        m_layer->AnswerCode = 3;
        m_layer->Calls.clear();
        openStandard();
        EXPECT_EQ(QStringList{c.Message}, m_view->Messages);
        EXPECT_TRUE(m_view->Calls.contains("HideDatabaseSheet"));
        EXPECT_FALSE(m_view->enabled("btnPrint"));
        EXPECT_FALSE(m_view->enabled("btnPreview"));
        EXPECT_TRUE(std::any_of(
            m_layer->Calls.begin(), m_layer->Calls.end(),
            [&](const QString& call) { return call.startsWith(QString::fromLatin1(c.Answer)); }))
            << m_layer->Calls.join('\n').toStdString();
    }
}

// Code 8 (the answer is open already) is success as 0 is.
TEST_F(FormController, AQueryPrintsEveryRowWithoutMethodOrPicking) {
    withRecords();
    m_data->Binding[2] = "QueryName=Sales";
    m_layer->AnswerCode = 8;
    openStandard([](TFormulCtrl& C, TRecordingView&) { C.Print(); });
    EXPECT_TRUE(m_view->Calls.contains("LayoutQuery"));
    EXPECT_TRUE(m_ctrl->RecordCtrl()->Query());
    EXPECT_TRUE(m_view->Messages.isEmpty());
    EXPECT_EQ(QString(), m_info->Selection);
    EXPECT_EQ(QStringList{"Print"}, m_dispatch->Calls);
}

// Index values go to the layer as field and value lines it binds; an empty value, or one that
// could pass for another line, stops the print.
TEST_F(FormController, IndexValuesReachTheLayerAsPairs) {
    withRecords();
    openStandard([this](TFormulCtrl& C, TRecordingView& V) {
        EXPECT_TRUE(C.IsIndexSelection()) << "the form opens \"From index\" by default";
        EXPECT_TRUE(V.Calls.contains("SetIndexFields Code,Size"));
        for (const QStringList& values :
             {QStringList{"C1", ""}, QStringList{"C1", "M\nIndexName=X"}}) {
            V.Messages.clear();
            V.IndexValues = values;
            C.Print();
            EXPECT_EQ(QStringList{"You must select a value to print !"}, V.Messages);
            EXPECT_EQ("index 1", V.Focused);
        }
        EXPECT_TRUE(m_dispatch->Calls.isEmpty());
        m_layer->Calls.clear();
        V.IndexValues = QStringList{"C2", "M"};
        C.Print();
    });
    EXPECT_TRUE(m_layer->Calls.contains("2: IndexName=ByCode|Code=C2|Size=M"))
        << m_layer->Calls.join('\n').toStdString();
    EXPECT_TRUE(m_info->RecordMode);
    EXPECT_EQ(QStringList{"Print"}, m_dispatch->Calls);
    EXPECT_EQ(1, m_ctrl->DataModule().CurrentRow()) << "the record set is on the record located";
}

// The picked rows go to the job in their normal form; a text that picks nothing readable stops
// the print instead of printing nothing.
TEST_F(FormController, ThePickingGoesToTheJobInItsNormalForm) {
    withRecords();
    SetIndexCheck(false);
    openStandard([this](TFormulCtrl& C, TRecordingView& V) {
        const struct {
            const char* Typed;
            const char* Job;
        } cases[] = {{"3-1;7", "1-3;7"}, {"5;1-3;2", "1-3;5"}, {"", ""}, {"1;2;", "1-2"}};
        for (const auto& c : cases) {
            V.Controls["edPicking"].Text = QString::fromLatin1(c.Typed);
            C.MarkChanged();
            C.Print();
            EXPECT_EQ(QString::fromLatin1(c.Job), m_info->Selection) << c.Typed;
        }
        m_dispatch->Calls.clear();
        V.Controls["edPicking"].Text = "1;;2";
        C.MarkChanged();
        C.Print();
        EXPECT_EQ(QStringList{"The picking is not valid."}, V.Messages);
        EXPECT_TRUE(m_dispatch->Calls.isEmpty());
    });
}

TEST_F(FormController, CancelWaitsForThePrintAndThenEndsTheJob) {
    bool closedDuringPrint = true;
    openStandard([&](TFormulCtrl& C, TRecordingView& V) {
        m_dispatch->OnPrint = [&] {
            C.RequestEnd();
            closedDuringPrint = C.CanClose();
        };
        C.Print();
        EXPECT_FALSE(m_dispatch->Calls.contains("EndJob"));
        EXPECT_TRUE(C.CanClose());
        EXPECT_TRUE(C.EndRequested());
        EXPECT_TRUE(V.Calls.contains("Close"));
    });
    EXPECT_FALSE(closedDuringPrint);
    EXPECT_EQ(QStringList({"Print", "EndJob"}), m_dispatch->Calls);
}

TEST_F(FormController, AnAbortedJobLosesItsWorkFilesAndEnds) {
    writeFile(m_info->DataFile, "data");
    writeFile(m_info->WorkFile, "work");
    m_dispatch->OnEnd = [this] { m_ctrl->CloseForm(); };
    openStandard([](TFormulCtrl& C, TRecordingView&) { C.AbortJob(); });
    EXPECT_FALSE(QFile::exists(m_info->DataFile));
    EXPECT_FALSE(QFile::exists(m_info->WorkFile));
    EXPECT_EQ(QStringList{"EndJob"}, m_dispatch->Calls);
    EXPECT_TRUE(m_info->Calls.contains("SetWorkStorage none"));
}

// What the form asks of the layer's filters: the default filter is the layer's, taking the
// filter off reaches the layer, and a criterion value goes to the filter the grid shows, made
// the layer's current filter first; without one, or when the layer refuses it, nothing is set.
TEST(FormTablestore, FiltersAndCriterionValuesReachTheLayer) {
    ComPtr<TFakeLayer> layer(new TFakeLayer);
    layer->DefaultFilter = QStringLiteral("North");
    TFormTablestore store{ComPtr<ITablestore_It>(layer.get())};
    EXPECT_EQ("North", store.GetDefaultFilter());

    store.UnFilter();
    EXPECT_EQ((QStringList{"UnFilter", "1: IndexName=Primary"}), layer->Calls);

    struct TCase {
        const char* Shown;
        uint8_t ParamsCode;
        QStringList Calls;
    };
    const TCase cases[] = {
        {"", 0, {}},
        {"North", 0, {"3: FilterName=North", "SetCriterValue 1 O'Brien"}},
        {"North", 3, {"3: FilterName=North"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        layer->Calls.clear();
        layer->ParamsCode = c.ParamsCode;
        store.ShowFilter(QString::fromLatin1(c.Shown));
        store.SetCriterValue(1, QStringLiteral("O'Brien"));
        EXPECT_EQ(c.Calls, layer->Calls);
    }
}

} // namespace
