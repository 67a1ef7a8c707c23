// The date and time format designers and the system date and time dialogs: the designer's
// parts, limits and name checks, "Data.ini" read back by Python's configparser, previews
// against outside date arithmetic, the field dialogs' models and increments, and the forms
// offscreen with a larger font.
#include "DataTestSupport.h"

#include "data/DDataIniFile.h"
#include "data/DFieldDate.h"
#include "data/DFieldTime.h"
#include "data/DStorageIni.h"
#include "data/DSvrMngField.h"
#include "data/dialogs/DFormatDesign_Dg.h"
#include "data/dialogs/DSystemDt_Dg.h"
#include "platform/testing/Command.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/FormFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

// Date and time of day are added into one moment with seconds and milliseconds at zero, so a
// preview built from it can be compared with a fixed text.
TDateTime at(int Year, int Month, int Day, int Hour = 0, int Minute = 0) {
    return EncodeDate(Year, Month, Day) + EncodeTime(Hour, Minute, 0, 0);
}

// Answers what the script prints. Quoting makes the script one shell word, so its own quotes and
// line breaks reach Python unchanged.
std::string python(const std::string& Script) {
    return vantu::testing::runCommand("/usr/bin/python3 -c " + vantu::testing::shellQuoted(Script));
}

// The keys and values of a section of "Data.ini" as configparser reads them, one "key=value"
// a line, in file order.
QStringList sectionByPython(const QString& Section) {
    // RawConfigParser leaves percent signs alone, and replacing optionxform keeps the case of the
    // keys, which would otherwise be lowered. A section that is not there gives no lines instead
    // of an error.
    const std::string script = "import configparser,sys\n"
                               "c = configparser.RawConfigParser(strict=False)\n"
                               "c.optionxform = str\n"
                               "c.read(sys.argv[1], encoding='utf-8')\n"
                               "for k, v in c.items(sys.argv[2]) if c.has_section(sys.argv[2]) "
                               "else []:\n"
                               "    print(k + '=' + v)\n";
    // With -c the arguments after the script start at sys.argv[1], so the file name comes first
    // and the section second. Both are quoted because section names contain spaces.
    const std::string out = vantu::testing::runCommand(
        "/usr/bin/python3 -c " + vantu::testing::shellQuoted(script) + " " +
        vantu::testing::shellQuoted(dataIniFileName().toStdString()) + " " +
        vantu::testing::shellQuoted(Section.toStdString()));
    return QString::fromStdString(out).split(u'\n', Qt::SkipEmptyParts);
}

// Gives each test its own field service whose public fields and labels lie in the test's home
// directory. The helpers inside build designer and field dialog cores without a form.
class FormatDesign : public TDataTest {
protected:
    // The base class goes first because the paths below are taken from m_home.
    void SetUp() override {
        TDataTest::SetUp();
        m_service = std::make_unique<TSvrMngField>();
        m_service->fieldManager().SetParamNewDoc(m_home.filePath("Public.dat"),
                                                 m_home.filePath("Label.dct"));
    }
    void TearDown() override {
        // The service is destroyed before the base class tears down the surroundings it was set up
        // in.
        m_service.reset();
        TDataTest::TearDown();
    }
    // A designer core as the form activates it, at a fixed moment.
    static std::unique_ptr<TFormatDesignCore> designer(TFormatKind Kind, TDateTime Moment,
                                                       const QString& Name = {},
                                                       const QStringList& Parts = {}) {
        // Clock, name and parts are set before Activate, so that the activation already sees them.
        // An empty name stands for a new model, which then receives a proposed name.
        auto core = std::make_unique<TFormatDesignCore>(Kind);
        core->Clock = [Moment] { return Moment; };
        core->ModelName = Name;
        core->SetParts(Parts);
        core->Activate();
        return core;
    }
    // A field dialog core over a field of its own, loaded.
    template <class Field> struct TMade {
        // Holder gets the raw pointer that Owned keeps, and C refers to Holder, so the members are
        // built in just this order. Load runs at once, so a test starts with the models listed and
        // one selected.
        TMade(TSvrMngField& Service, TFormatKind Kind, std::unique_ptr<Field> F)
            : Owned(std::move(F)), Holder(Owned.get()), C(Service, dmUpdate, Holder, Kind) {
            C.Load();
        }
        // Owned and Holder point at the same field at first, and Ok may leave another state in the
        // holder. Owned therefore lets go without deleting, and the field that the holder has by
        // now is detached and deleted once.
        ~TMade() {
            Owned.release();
            if (Holder.GetField() != nullptr)
                delete Holder.GetField()->DetachBaseField();
        }
        // The order of these three members matters: they are initialised from top to bottom and
        // destroyed from bottom to top, so the core goes before the holder it uses.
        std::unique_ptr<Field> Owned;
        TReloadField Holder;
        TSystemFieldCore C;
    };

    std::unique_ptr<TSvrMngField> m_service;
};

// Sends the drag and the drop of Data onto Target as a mouse drag would; answers whether the
// drag was accepted.
bool dropOn(QWidget* Target, QMimeData* Data) {
    // The events are sent straight to the widget, so no real mouse drag loop runs. The drop
    // follows only if the widget accepted the enter event, as in a real drag. Data stays with the
    // caller.
    const QPoint at = Target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &drop);
    return drop.isAccepted();
}

// The drag data the list produces for its entry Row.
std::unique_ptr<QMimeData> listDrag(QListWidget* List, int Row) {
    // The model makes a new QMimeData that belongs to the caller, hence the unique_ptr.
    List->setCurrentRow(Row);
    return std::unique_ptr<QMimeData>(List->model()->mimeData({List->model()->index(Row, 0)}));
}

// Must be called before the code that opens the dialog. That code blocks in the modal event loop,
// and the zero timer fires inside this loop, where the dialog is the active modal widget. Answer
// has to close the dialog, or the blocked call does not return.
template <class D> void onDialog(std::function<void(D&)> Answer) {
    QTimer::singleShot(0, [Answer] {
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        // A failed assertion here leaves just this lambda, not the test; the message names the
        // dialog that was found instead.
        ASSERT_NE(d, nullptr) << (QApplication::activeModalWidget()
                                      ? QApplication::activeModalWidget()->metaObject()->className()
                                      : "none");
        Answer(*d);
    });
}

} // namespace

TEST_F(FormatDesign, ADayMonthYearModelIsStoredAndPreviewed) {
    auto core = designer(TFormatKind::Date, at(2026, 3, 7));
    // The proposed name carries the first free number; once this model is stored, the next
    // designer offers "Date model 2".
    EXPECT_EQ(core->Name, "Date model 1");
    EXPECT_TRUE(core->PreviewEmpty);
    core->Append("ldm");
    // The separator was not set, so the default "/" is used, which gives "07/03/2026" from the
    // parts for day, month and year.
    core->AppendSeparator();
    core->Append("mm");
    core->AppendSeparator();
    core->Append("yyyy");
    core->SetLanguage(flEnglish);
    EXPECT_EQ(core->PreviewLabel, "07/03/2026");
    ASSERT_TRUE(core->Ok());
    // ModelName was empty for the new model; a successful Ok fills it with the name stored.
    EXPECT_EQ(core->ModelName, "Date model 1");
    EXPECT_EQ(core->PreviewText, "07/03/2026");

    // "]" is written "']" inside its part and still previews as itself.
    auto second = designer(TFormatKind::Date, at(2026, 3, 7));
    EXPECT_EQ(second->Name, "Date model 2");
    second->Append("dm");
    second->Separator = "]";
    second->AppendSeparator();
    second->Append("mmmm");
    second->SetLanguage(flFrench);
    EXPECT_EQ(second->PreviewLabel, "7]Mars");
    ASSERT_TRUE(second->Ok());

    // Reading the file with another parser shows that brackets, quotes and the escaped "]" survive
    // outside the program's own reader too. The language follows the last part after a semicolon.
    EXPECT_EQ(sectionByPython(DateFormatsSection),
              QStringList({"Date model 1=[ldm][\"/\"][mm][\"/\"][yyyy];English",
                           "Date model 2=[dm][\"']\"][mmmm];French"}));
}

// The limit is on the length of the preview text, not on the number of parts, so the clock is
// fixed to a January date and the width of a part is known.
TEST_F(FormatDesign, APartThatMakesThePreviewTooLongIsRefused) {
    struct {
        TFormatKind Kind;
        const char* Part;
        int Width; // of one part's text
        int Limit;
    } const cases[] = {
        {TFormatKind::Date, "mmmm", 7, 40}, // "January"
        {TFormatKind::Time, "nn", 2, 28},
    };
    for (const auto& c : cases) {
        auto core = designer(c.Kind, at(2026, 1, 5, 9, 4));
        // For the date 40 / 7 gives 5 parts with 35 characters, and a sixth would need 42. For the
        // time 28 / 2 gives 14 parts that fill the limit exactly, so reaching it is allowed and
        // just passing it is refused.
        const int fit = c.Limit / c.Width;
        for (int i = 0; i < fit; ++i)
            ASSERT_TRUE(core->Append(c.Part));
        const QString kept = core->PreviewLabel;
        EXPECT_EQ(kept.size(), fit * c.Width);
        // A refused part must leave both the part list and the preview as they were.
        EXPECT_FALSE(core->Append(c.Part));
        EXPECT_EQ(core->ModelParts.size(), fit);
        EXPECT_EQ(core->PreviewLabel, kept);
        // Back takes the last part off, down to an empty model.
        for (int i = 0; i < fit; ++i)
            core->Back();
        EXPECT_TRUE(core->PreviewEmpty);
        EXPECT_EQ(core->PreviewLabel, "");
    }
}

// The date designer numbers its complaints and joins them in one message, so "a-b" without parts
// reports the empty model and the bad character together. The time designer's message for an empty
// name has no number.
TEST_F(FormatDesign, OkChecksTheNameAndTheModel) {
    struct {
        TFormatKind Kind;
        const char* Name;
        bool Parts;
        const char* Message; // empty: accepted
    } const cases[] = {
        {TFormatKind::Date, "Date-1", true, "1) Invalid character"},
        {TFormatKind::Date, "Date.1", true, "1) Invalid character"},
        {TFormatKind::Date, "Date_1", true, ""},
        {TFormatKind::Date, "Date@1", true, ""},
        {TFormatKind::Date, "", true, "1) Name can't be empty"},
        {TFormatKind::Date, "$d", true,
         "1) First character of field name is not correct. Field name can't begin with $ or ' ' "
         "character or with a number."},
        {TFormatKind::Date, "9d", true,
         "1) First character of field name is not correct. Field name can't begin with $ or ' ' "
         "character or with a number."},
        {TFormatKind::Date, "a-b", false, "1) Model is empty\n2) Invalid character"},
        {TFormatKind::Time, "", true, "Name can't be empty"},
        {TFormatKind::Time, "Clock", true, ""},
    };
    for (const auto& c : cases) {
        auto core = designer(c.Kind, at(2026, 1, 5, 9, 4));
        if (c.Parts)
            core->Append(c.Kind == TFormatKind::Date ? "yyyy" : "hh");
        core->Name = c.Name;
        // The recorder is emptied for each row, so that records()[0] belongs to the Ok that
        // follows.
        m_messages.clear();
        const bool accepted = core->Ok();
        // Compares the first character with the terminator: an empty expected message means that
        // Ok must succeed.
        EXPECT_EQ(accepted, *c.Message == 0) << c.Name;
        if (accepted) {
            EXPECT_TRUE(m_messages.records().empty());
            // Success must also have reached the section that belongs to this kind of format.
            EXPECT_FALSE(ReadFormat(c.Name, FormatSection(c.Kind)).isEmpty());
        } else {
            ASSERT_FALSE(m_messages.records().empty()) << c.Name;
            EXPECT_EQ(m_messages.records()[0].text.toStdString(), c.Message);
            EXPECT_TRUE(core->FocusName);
        }
    }
}

TEST_F(FormatDesign, NamesAreUniqueWithoutRegardToCaseAndARenameMovesTheKey) {
    // The two models are written directly to the file, so the designers below meet names they did
    // not create themselves.
    SaveFormat("Short", "[dm];English", DateFormatsSection);
    SaveFormat("Long", "[dddd];English", DateFormatsSection);
    // A new model under a name of another case is refused; nothing is written.
    auto fresh = designer(TFormatKind::Date, at(2026, 1, 5));
    fresh->Append("yy");
    fresh->Name = "SHORT";
    EXPECT_FALSE(fresh->Ok());
    ASSERT_EQ(m_messages.records().size(), 1u);
    EXPECT_EQ(m_messages.records()[0].text, "Format Already exist");
    // The old entry under "Short" must be unchanged, as a write under "SHORT" could have replaced
    // it.
    EXPECT_EQ(ReadFormat("Short", DateFormatsSection), "[dm];English");

    // A modified model keeps its own name.
    auto same = designer(TFormatKind::Date, at(2026, 1, 5), "Short", {"dm"});
    same->Append("m");
    // The name is already in the file, but it is this model's own, so the duplicate check must let
    // it through.
    EXPECT_TRUE(same->Ok());
    // A rename writes the new key and drops the old one.
    auto renamed = designer(TFormatKind::Date, at(2026, 1, 5), "Short", {"dm", "m"});
    renamed->Name = "Day and month";
    EXPECT_TRUE(renamed->Ok());
    EXPECT_EQ(renamed->ModelName, "Day and month");
    // The renamed model stands after "Long" although it began before it: the new key is added at
    // the end and the old one removed, so a rename changes the file order.
    EXPECT_EQ(sectionByPython(DateFormatsSection),
              QStringList({"Long=[dddd];English", "Day and month=[dm][m];English"}));
}

TEST_F(FormatDesign, PreviewsAgreeWithOutsideDateArithmetic) {
    // A month from the last day of January, across leap and common years.
    const std::string months =
        python("import datetime\nfrom dateutil.relativedelta import relativedelta\n"
               "for y in range(2023, 2030):\n"
               "    d = datetime.date(y, 1, 31) + relativedelta(months=1)\n"
               "    print(d.strftime('%d/%m/%Y'))\n");
    // relativedelta stops at the end of a shorter month, so 31 January gives 29/02/2024 in the
    // leap year and 28/02/2023 in a common one.
    const QStringList expected = QString::fromStdString(months).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), 7);
    const QString model = DefaultModelText(TFormatKind::Date);
    for (int y = 2023; y < 2030; ++y) {
        QString text;
        // The two numbers before the result are the unit and the amount to add: unit 1 is the
        // month for a date. The calls below pass -1 and 0 to preview the moment itself.
        ASSERT_TRUE(PreviewModel(TFormatKind::Date, model, at(y, 1, 31), 1, 1, text));
        EXPECT_EQ(text, expected[y - 2023]);
    }
    // The day of the year, three digits, as date(1) counts it.
    for (const char* day : {"2024-12-31", "2025-03-01", "2026-01-09"}) {
        const QDate d = QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
        QString text;
        ASSERT_TRUE(PreviewModel(TFormatKind::Date, "[ldy]", at(d.year(), d.month(), d.day()), -1,
                                 0, text));
        // The command's output ends with a line break, so one is added to the preview before
        // comparing.
        EXPECT_EQ(text.toStdString() + "\n",
                  vantu::testing::runCommand(std::string("date -d ") + day + " +%j"));
    }
    // The week rule, written again in a few lines of Python.
    const std::string weeks =
        python("import datetime\n"
               "def week(d):\n"
               "    doy = d.timetuple().tm_yday\n"
               "    y = d.year\n"
               "    while True:\n"
               "        first = (datetime.date(y, 1, 1).isoweekday() % 7)\n"
               "        w = ([6, 7, 8, 9, 10, 4, 5][first] + doy - 1) // 7\n"
               "        if w: return w\n"
               "        y -= 1\n"
               "for s in ['2021-01-01', '2022-01-02', '2026-06-15', '2027-12-31']:\n"
               "    print(week(datetime.date.fromisoformat(s)))\n");
    const QStringList weekNumbers = QString::fromStdString(weeks).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(weekNumbers.size(), 4);
    // The same four dates in the same order as in the script, since the results are paired by
    // index.
    const QDate days[] = {{2021, 1, 1}, {2022, 1, 2}, {2026, 6, 15}, {2027, 12, 31}};
    for (int i = 0; i < 4; ++i) {
        QString text;
        ASSERT_TRUE(PreviewModel(TFormatKind::Date, "[s]",
                                 at(days[i].year(), days[i].month(), days[i].day()), -1, 0, text));
        EXPECT_EQ(text, weekNumbers[i]) << days[i].toString().toStdString();
    }
    // 25 hours wrap past midnight, the date untouched.
    QString time;
    // Unit 0 is the hour for a time: 23:40 plus 25 hours is 48:40, which shows as 00:40.
    ASSERT_TRUE(PreviewModel(TFormatKind::Time, DefaultModelText(TFormatKind::Time),
                             at(2026, 1, 5, 23, 40), 0, 25, time));
    EXPECT_EQ(time, "00:40");
}

TEST_F(FormatDesign, TheFieldDialogKeepsModelIncrementAndDefault) {
    // An empty section gets the default model, which is selected.
    auto field = std::make_unique<TFieldDate>();
    field->Name = "Shipped";
    field->DefaultValue = "kept";
    // Loading happens inside this constructor, so the checks that follow see the state of a
    // freshly opened dialog.
    TMade<TFieldDate> made(*m_service, TFormatKind::Date, std::move(field));
    TSystemFieldCore& core = made.C;
    EXPECT_EQ(core.Models, QStringList({"Date model 1"}));
    EXPECT_EQ(core.Selected, 0);
    // Nothing previewed since the load: the stored default value stays.
    EXPECT_EQ(core.V.DefaultValue, "kept");
    // The clock is fixed after the load, in time for the first preview that the increment calls
    // below cause.
    core.Clock = [] { return at(2025, 1, 31); };

    // The last model cannot be deleted.
    EXPECT_FALSE(core.DeleteSelected());
    EXPECT_EQ(m_messages.texts(), QStringList({"You can't delete the last format."}));

    core.SetIncrement(true);
    core.SetUnit(1);
    // One month after 31 January 2025 is cut to 28 February. Unlike the load, this preview also
    // replaces the default value "kept".
    ASSERT_TRUE(core.SetValue(1));
    EXPECT_EQ(core.Preview, "28/02/2025");
    EXPECT_EQ(core.V.DefaultValue, "28/02/2025");
    ASSERT_TRUE(core.Ok());
    // The values are read from the holder's field, because Ok must carry them from the dialog's
    // working copy into the stored field.
    auto& stored = fieldAs<TFieldDate>(*made.Holder.GetField());
    EXPECT_EQ(stored.IncrementType, TIncrementSystem::MonthInc);
    EXPECT_EQ(stored.IncrementValue, 1);
    EXPECT_TRUE(stored.IncrementSys);
    EXPECT_EQ(stored.FormatName, "Date model 1");
    // The field keeps the text of the model as well as its name.
    EXPECT_EQ(stored.DataSelection, DefaultModelText(TFormatKind::Date));
    EXPECT_EQ(stored.DefaultValue, "28/02/2025");

    // Delete asks; No keeps the model, Yes removes it and shows the first one.
    core.ModelAdded("Other", "x");
    // The entry is put in the file as well, so the final look at the section shows that Delete
    // removed it there and not just from the list.
    SaveFormat("Other", "[yyyy];English", DateFormatsSection);
    m_messages.clear();
    // Each queued answer serves the next question. No comes first, so the same model is still
    // there to be asked about again.
    m_messages.queueAnswer(mrNo);
    EXPECT_FALSE(core.DeleteSelected());
    m_messages.queueAnswer(mrYes);
    EXPECT_TRUE(core.DeleteSelected());
    // The question appears twice because the refused deletion also asked.
    EXPECT_EQ(m_messages.texts(), QStringList({"Delete format : Other", "Delete format : Other"}));
    EXPECT_EQ(core.Models, QStringList({"Date model 1"}));
    EXPECT_EQ(sectionByPython(DateFormatsSection),
              QStringList({"Date model 1=" + DefaultModelText(TFormatKind::Date)}));
}

TEST_F(FormatDesign, ATimeFieldIsCreatedThroughItsDialogAndTheDesigner) {
    // The handler is queued before CreateField, which opens the dialog and does not return until
    // the handler has closed it. The designer's handler is nested, as that dialog opens from
    // within this one.
    onDialog<TSystemFieldHrDlg>([](TSystemFieldHrDlg& d) {
        EXPECT_EQ(d.windowTitle(), "\"System time\" properties");
        EXPECT_EQ(d.edName->text(), "Time");
        EXPECT_EQ(d.lbxFormat->count(), 1); // the default model
        // "New..." opens the designer; a minute model is built there.
        onDialog<TFormatTimeDlg>([](TFormatTimeDlg& t) {
            // The field dialog has already stored the default "Time model 1", so the designer
            // proposes the next number.
            EXPECT_EQ(t.edFormatName->text(), "Time model 2");
            QListWidget* minutes = t.findChild<QListWidget*>("lbxMinute");
            ASSERT_NE(minutes, nullptr);
            // Row 1 of the minute list is the part "nn", as the stored "[nn]" shows below.
            minutes->setCurrentRow(1);
            t.insertFrom(minutes);
            t.edFormatName->setText("Minutes");
            t.BitBtnOkClick();
        });
        // Returns after the inner handler has closed the designer; by then the new model must be
        // listed and selected.
        d.btNewFormatClick();
        ASSERT_EQ(d.lbxFormat->count(), 2);
        EXPECT_EQ(d.lbxFormat->currentItem()->text(), "Minutes");
        d.cbIncrement->setChecked(true);
        // Row 1 is the minute unit, so together with the value 30 the field steps by half an hour.
        d.lbIncrement->setCurrentRow(1);
        d.spIncrement->setValue(30);
        // A public field goes into "Public.dat", which is why the result is looked for there.
        d.rbPublic->setChecked(true);
        d.btOkClick();
    });
    QString name;
    ASSERT_EQ(m_service->CreateField(name, ctTime), 0);
    TOwnedFields stored;
    // A new storage object reads the file again, so the checks concern what was written and not
    // the objects in memory.
    TStorageIni().ReadPublicList(stored, m_home.filePath("Public.dat"));
    ASSERT_EQ(stored.Count(), 1);
    auto& time = fieldAs<TFieldTime>(*stored.GetField(0)->GetBaseField());
    EXPECT_EQ(time.FormatName, "Minutes");
    EXPECT_EQ(time.DataSelection, "[nn]");
    EXPECT_EQ(time.IncrementType, TIncrementSystem::MinutInc);
    EXPECT_EQ(time.IncrementValue, 30);
    // Time models are stored without a language, unlike the date models.
    EXPECT_EQ(sectionByPython(TimeFormatsSection),
              QStringList({"Time model 1=[hh][\":\"][nn]", "Minutes=[nn]"}));
}

// Drops must have the same effect as adding parts in the designer: the preview grows part by part,
// and OK stores the result.
TEST_F(FormatDesign, EntriesAndTheSeparatorDraggedOntoThePreviewAreAppended) {
    TFormatDateDlg d;
    d.core().Clock = [] { return at(2026, 3, 7); };
    d.show();
    auto* day = d.findChild<QListWidget*>("lbxDayOfMonth");
    auto* month = d.findChild<QListWidget*>("lbxMonth");
    auto* year = d.findChild<QListWidget*>("lbxYear");
    ASSERT_TRUE(day && month && year);
    ASSERT_TRUE(dropOn(d.lbPreview, listDrag(day, 1).get()));
    // The row that listDrag selected must be cleared again by the drop.
    EXPECT_EQ(day->currentRow(), -1); // as after a double-click
    d.edSeparator->setText("-");
    // The caller owns the mime data. The temporary unique_ptr lives until the end of the whole
    // expression, so the data is still valid while dropOn uses it.
    ASSERT_TRUE(dropOn(d.lbPreview, std::unique_ptr<QMimeData>(d.separatorMimeData()).get()));
    ASSERT_TRUE(dropOn(d.lbPreview, listDrag(month, 3).get()));
    ASSERT_TRUE(dropOn(d.lbPreview, listDrag(year, 0).get()));
    // No separator was dropped between month and year, so "March" and "2026" touch.
    EXPECT_EQ(d.lbPreview->text(), "07-March2026");

    // An empty separator gives no drag; text or a forged row from elsewhere is refused.
    d.edSeparator->clear();
    EXPECT_EQ(d.separatorMimeData(), nullptr);
    QMimeData text;
    text.setText("[yyyy]");
    // Plain text is refused even if it looks like a part, because the drag needs the designer's
    // own mime type.
    EXPECT_FALSE(dropOn(d.lbPreview, &text));
    QMimeData forged;
    // The data has the right type but names a row that the lists do not have. Whether the drop is
    // accepted is left open; what counts is that the preview stays the same.
    forged.setData(TFormatDesignDlg::FormatPartMime, "5:99");
    dropOn(d.lbPreview, &forged);
    EXPECT_EQ(d.lbPreview->text(), "07-March2026");
    d.edFormatName->setText("Dragged");
    d.BitBtnOkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Looks at the last entry alone, since a new model is added at the end of the section.
    EXPECT_EQ(sectionByPython(DateFormatsSection).last(),
              "Dragged=[ldm][\"-\"][mmmm][yyyy];English");

    TFormatTimeDlg t;
    t.core().Clock = [] { return at(2026, 3, 7, 9, 5); };
    t.show();
    // The time designer takes drops in the same way: row 1 of the minutes at 9:05 gives "05" with
    // its leading zero.
    ASSERT_TRUE(dropOn(t.lbPreview, listDrag(t.findChild<QListWidget*>("lbxMinute"), 1).get()));
    EXPECT_EQ(t.lbPreview->text(), "05");
}

TEST_F(FormatDesign, TheFormsStayWholeWithALargerFont) {
    // Stays in force until the end of the test, so each dialog below is built and measured with
    // the larger font.
    vantu::testing::ScopedFontScale scale(1.25);
    for (TFormatKind kind : {TFormatKind::Date, TFormatKind::Time}) {
        TFormatDesignDlg designer(kind);
        // The cut texts are joined into one string, so a failure prints the captions that do not
        // fit.
        EXPECT_EQ(vantu::testing::cutTexts(designer).join(u'\n').toStdString(), "");
        EXPECT_EQ(designer.edSeparator->text(), "/");
    }
    auto date = std::make_unique<TFieldDate>();
    date->Name = "D";
    TReloadField dateHolder(date.get());
    TSystemFieldDtDlg dateDialog(*m_service, dmUpdate, dateHolder);
    EXPECT_EQ(vantu::testing::cutTexts(dateDialog).join(u'\n').toStdString(), "");
    EXPECT_FALSE(dateDialog.Pages->isTabVisible(3));
    auto time = std::make_unique<TFieldTime>();
    time->Name = "T";
    TReloadField timeHolder(time.get());
    TSystemFieldHrDlg timeDialog(*m_service, dmUpdate, timeHolder);
    EXPECT_EQ(vantu::testing::cutTexts(timeDialog).join(u'\n').toStdString(), "");
}

namespace {

// Writes "Data.ini" with configparser: the date models in file order, as "name", "value".
void writeDateModels(const std::vector<std::pair<QString, QString>>& Models) {
    // The script is built as Python source. Assigning an empty dictionary creates the section, and
    // the entries follow in the order given.
    std::string script = "import configparser,sys\n"
                         "c = configparser.RawConfigParser()\n"
                         "c.optionxform = str\n"
                         "c['Date Formats'] = {}\n";
    // In the value the backslashes are doubled before the quotes are escaped; the other way round,
    // the backslashes added for the quotes would be doubled too. The name is inserted as it is, so
    // it must hold neither a quote nor a backslash.
    for (const auto& [name, value] : Models)
        script += "c['Date Formats'][" + QString("'%1'").arg(name).toStdString() + "] = " + "'" +
                  QString(value).replace("\\", "\\\\").replace("'", "\\'").toStdString() + "'\n";
    // Replaces the whole file, with CRLF line ends and no blanks around "=". The doubled
    // backslashes in the C++ text leave "\r\n" for Python to interpret. ASCII models have the same
    // bytes in cp1252 as in the UTF-8 that sectionByPython expects.
    script += "with open(sys.argv[1], 'w', encoding='cp1252', newline='\\r\\n') as f:\n"
              "    c.write(f, space_around_delimiters=False)\n";
    vantu::testing::runCommand("/usr/bin/python3 -c " + vantu::testing::shellQuoted(script) + " " +
                               vantu::testing::shellQuoted(dataIniFileName().toStdString()));
}

// A file that cannot be opened gives an empty array, so a caller comparing two readings should
// first check that one is not empty.
QByteArray dataIniBytes() {
    QFile file(dataIniFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A field on the second of two models (configparser wrote "Data.ini"): its dialog previews its
// own model, not the first one, and keeps the stored default value.
TEST_F(FormatDesign, AFieldOnTheSecondModelPreviewsItsOwnModel) {
    // The two models differ by the literal "long ", so the start of a preview tells which of them
    // was used.
    writeDateModels({{"Short", "[yyyy];English"}, {"Long", "[\"long \"][yyyy];English"}});
    // Makes a new field on each call, because the core and the form are tested with separate
    // fields.
    auto onLong = [] {
        auto field = std::make_unique<TFieldDate>();
        field->Name = "Shipped";
        field->FormatName = "Long";
        field->DataSelection = "[\"long \"][yyyy];English";
        field->DefaultValue = "kept";
        return field;
    };
    {
        TMade<TFieldDate> made(*m_service, TFormatKind::Date, onLong());
        EXPECT_EQ(made.C.Models, QStringList({"Short", "Long"}));
        // The selection follows the field's FormatName, so it is the second entry and not the
        // first.
        EXPECT_EQ(made.C.Selected, 1);
        // The clock is not fixed here, so the year in the preview is left out of the comparison.
        EXPECT_TRUE(made.C.Preview.startsWith("long ")) << made.C.Preview.toStdString();
        EXPECT_EQ(made.C.V.DefaultValue, "kept");
        ASSERT_TRUE(made.C.Ok());
        auto& stored = fieldAs<TFieldDate>(*made.Holder.GetField());
        EXPECT_EQ(stored.FormatName, "Long");
        // Loading showed a preview, but the user changed nothing, so Ok must not put the preview
        // in place of the stored default.
        EXPECT_EQ(stored.DefaultValue, "kept");
    }
    auto field = onLong();
    TReloadField holder(field.get());
    TSystemFieldDtDlg dialog(*m_service, dmUpdate, holder);
    dialog.show();
    // The same rules are checked again on the visible widgets, since showing the form could
    // trigger a preview of its own.
    EXPECT_TRUE(dialog.edResult->text().startsWith("long "))
        << dialog.edResult->text().toStdString();
    EXPECT_EQ(dialog.lbxFormat->currentItem()->text(), "Long");
    EXPECT_EQ(dialog.edDefaultValue->text(), "kept");
}

// "Data.ini" cannot be written (the disk is full): the designer's OK and the field dialog's
// Delete tell it and answer no success; the models stay as the file holds them.
TEST_F(FormatDesign, AModelDataIniCannotTakeIsToldAndNotKept) {
    writeDateModels({{"Short", "[yyyy];English"}, {"Long", "[\"long \"][yyyy];English"}});
    auto field = std::make_unique<TFieldDate>();
    field->Name = "Shipped";
    // Loaded while the file can still be written, so the core knows both models before the
    // failure.
    TMade<TFieldDate> made(*m_service, TFormatKind::Date, std::move(field));
    // The exact bytes are kept, so that a later comparison also notices a file that was cut short
    // or partly rewritten.
    const QByteArray before = dataIniBytes();
    ASSERT_FALSE(before.isEmpty());
    QStringList models;
    ReadFormatNames(DateFormatsSection, models);
    ASSERT_EQ(models, QStringList({"Short", "Long"}));
    TFormatDateDlg designer;
    // The designer stands on "Short" and is given a new name, so its OK has to write one key and
    // drop another. A failure must leave neither half done.
    designer.core().ModelName = "Short";
    designer.SetParts({"yy"});
    designer.show();
    designer.edFormatName->setText("Renamed");
    // Each step answers true if the dialog reported success, so both can run through the same
    // checks.
    const struct {
        const char* what;
        std::function<bool()> act;
    } steps[] = {
        {"the designer's OK",
         [&] {
             designer.BitBtnOkClick();
             // Closing the form counts as success too: after a failed write it must stay open with
             // the user's input.
             return designer.result() == QDialog::Accepted || !designer.isVisible();
         }},
        {"Delete of a model",
         [&] {
             // Selects "Long" first; the queued Yes then takes Delete past its question and on to
             // the write that fails.
             made.C.PreviewModel(1);
             m_messages.queueAnswer(mrYes);
             return made.C.DeleteSelected();
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        m_messages.clear();
        // Starts as true, so a step that never ran could not pass for a correct refusal.
        bool answered = true;
        {
            // While this object lives, a small limit on file size makes the write fail as a full
            // disk would. The inner block ends before the checks, so they run without the limit.
            const vantu::testing::TFileSizeLimit full(8);
            ASSERT_TRUE(full.ok());
            answered = s.act();
        }
        EXPECT_FALSE(answered);
        ASSERT_FALSE(m_messages.texts().isEmpty());
        // The last message is checked because Delete first records its question and then the
        // error.
        EXPECT_TRUE(m_messages.texts().last().startsWith("Cannot write the settings file"))
            << m_messages.texts().join('\n').toStdString();
        EXPECT_EQ(dataIniBytes(), before);
        ReadFormatNames(DateFormatsSection, models);
        EXPECT_EQ(models, QStringList({"Short", "Long"}));
        EXPECT_EQ(ReadFormat("Short", DateFormatsSection), "[yyyy];English");
    }
    // The field dialog's own list must agree with the file, so the model that could not be deleted
    // is still offered.
    EXPECT_EQ(made.C.Models, QStringList({"Short", "Long"}));
    // with room again the designer's OK goes through
    designer.BitBtnOkClick();
    // The form was not reopened, so name and parts must have survived the failed attempt.
    EXPECT_EQ(designer.result(), QDialog::Accepted);
    // The rename is now complete: "Short" is gone, and "Renamed" follows "Long" with the new part.
    EXPECT_EQ(sectionByPython(DateFormatsSection),
              QStringList({"Long=[\"long \"][yyyy];English", "Renamed=[yy];English"}));
}
