/*
 * Loads the evaluator plug-in, runs formulas through its interface and compares each outcome with
 * a table row. The constructor loads the Data library first, then the plug-in, and asks the
 * factory export for an evaluator; the destructor goes the opposite way, interface before library.
 * Input variables are allocated here and belong to TInputs, which frees them after lending its
 * list to the evaluator.
 */
#include "EvaluatorHost.h"

#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FormatSettings.h"

#include <QFile>

#include <dlfcn.h>

namespace vantu::evaltest {

namespace {

// The Data library, loaded once as the hosts have it: the settings server of "Data.ini".
void loadDataLibrary() {
    // The static local makes later hosts reuse the first load. The handle is never closed, so the
    // library stays loaded for the rest of the process.
    static void* const data =
        dlopen(QFile::encodeName(programDir() + QStringLiteral("/Data.so")).constData(), RTLD_NOW);
    (void)data;
}

// The caller owns the returned object; TInputs puts it in its list and frees it there.
TEVIdent_GE* identOf(const TInput& Input) {
    return std::visit(
        [&](const auto& v) -> TEVIdent_GE* {
            using V = std::decay_t<decltype(v)>;
            // The last branch takes what remains, now QString: a kind added to the variant needs
            // its own branch before it.
            if constexpr (std::is_same_v<V, int32_t>)
                return new TEVIdentInt(Input.Name, v);
            else if constexpr (std::is_same_v<V, double>)
                return new TEVIdentDouble(Input.Name, v);
            else if constexpr (std::is_same_v<V, bool>)
                return new TEVIdentBool(Input.Name, v);
            else
                return new TEVIdentString(Input.Name, v);
        },
        Input.Value);
}

} // namespace

TInputs::TInputs(std::initializer_list<TInput> Inputs) {
    for (const TInput& input : Inputs)
        m_list.Add(identOf(input));
}

TInputs::~TInputs() {
    m_list.FreeObjects();
}

TEvaluatorHost::TEvaluatorHost(const QString& LibraryPath) {
    loadDataLibrary();
    if (LibraryPath.isEmpty()) {
        m_library = LoadPluginLibrary(QStringLiteral("Evaluator.dll"));
    } else {
        m_library = dlopen(QFile::encodeName(LibraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
        // Remembers that the handle came from dlopen, so that the symbol lookup and the release
        // use the matching calls.
        m_ownHandle = true;
    }
    if (m_library != nullptr) {
        auto factory = reinterpret_cast<TGetIEvaluatorProc>(
            m_ownHandle ? dlsym(m_library, GetIEvaluatorExportName)
                        : GetPluginProc(m_library, GetIEvaluatorExportName));
        if (factory != nullptr) {
            IInterface* raw = nullptr;
            factory(&raw);
            // The factory's reference is taken over by attach, not counted again.
            m_evaluator = ComPtr<IInterface>::attach(raw).query<IEvaluator>();
        }
    }
}

TEvaluatorHost::~TEvaluatorHost() {
    m_evaluator = nullptr; // the object's code lives in the library
    if (m_library == nullptr)
        return;
    if (m_ownHandle)
        dlclose(m_library);
    else
        FreePluginLibrary(m_library);
}

TOutcome TEvaluatorHost::Evaluate(const QString& Formula, const TInputs& Inputs) const {
    TOutcome outcome;
    TEVError error;
    // An impossible position, so that an Evaluate which leaves the record untouched on success
    // fails the check for 0 in ExpectRows.
    error.Position = -99;
    // Needs a loaded evaluator; callers that may lack one test Loaded() first.
    m_evaluator->Evaluate(Formula.split(u'\n'), &error, outcome.Result, Inputs.List());
    outcome.Message = error.Message;
    outcome.Position = error.Position;
    outcome.Length = error.Length;
    return outcome;
}

QStringList TEvaluatorHost::Identifiers(const QString& Formula) const {
    QStringList names;
    m_evaluator->GetIdentifiers(Formula.split(u'\n'), names);
    return names;
}

void ExpectRows(const TEvaluatorHost& Host, const TInputs& Inputs, std::span<const TRow> Rows) {
    for (const TRow& row : Rows) {
        const QString formula = QString::fromUtf8(row.Formula);
        const TOutcome out = Host.Evaluate(formula, Inputs);
        // Error positions count a line break as two characters, so the formula gets CR LF before
        // the faulty part is cut out for the trace.
        const QString selected =
            QString(formula).replace(u'\n', QStringLiteral("\r\n")).mid(out.Position, out.Length);
        SCOPED_TRACE(QStringLiteral("%1 (error at \"%2\")").arg(formula, selected).toStdString());
        if (row.Message == nullptr) {
            const QString expected =
                QString::fromUtf8(row.Result).replace(QStringLiteral("{d}"), Decimal("."));
            EXPECT_EQ(out.Message, QString());
            EXPECT_EQ(out.Result, expected);
            EXPECT_EQ(out.Position, 0);
            EXPECT_EQ(out.Length, 0);
        } else {
            EXPECT_EQ(out.Message, QString::fromUtf8(row.Message));
            EXPECT_EQ(out.Position, row.Position);
            EXPECT_EQ(out.Length, row.Length);
            EXPECT_EQ(out.Result, QString());
        }
    }
}

bool CommaLocale() {
    return defaultFormatSettings().DecimalSeparator == u',';
}

QString Decimal(QString Text) {
    return Text.replace(u'.', defaultFormatSettings().DecimalSeparator);
}

void WriteDataIni(const QString& Lines) {
    vantu::testing::writeFile(dataPath(QStringLiteral("Data.ini")), toCp1252(Lines));
}

} // namespace vantu::evaltest
