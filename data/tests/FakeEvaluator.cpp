// A formula evaluator for the tests of the formula fields. Its language: the words of the
// formula are its identifiers; the result is the formula with every word that names an input
// replaced by the input's kind and value (i12, r1.5, b1, sText); a formula holding FAIL fails,
// and LITERAL gives a text of the library's constant data.
#include "evaluator/IEvaluator.h"
#include "platform/com/InterfacedObject.h"

#include <QRegularExpression>

namespace {

int identifyCalls = 0;

const QRegularExpression& wordPattern() {
    static const QRegularExpression pattern(QStringLiteral("[A-Za-z@_][A-Za-z0-9_@]*"));
    return pattern;
}

QString render(const vantu::TEVIdent_GE& Ident) {
    const QString kind = Ident.ClassName();
    if (kind == QLatin1String("TEVIdentInt"))
        return QStringLiteral("i") + QString::number(Ident.GetInteger());
    if (kind == QLatin1String("TEVIdentDouble"))
        return QStringLiteral("r") + QString::number(Ident.GetReal());
    if (kind == QLatin1String("TEVIdentBool"))
        return Ident.GetBoolean() ? QStringLiteral("b1") : QStringLiteral("b0");
    return QStringLiteral("s") + Ident.GetString();
}

class TFakeEvaluator : public vantu::TInterfacedObject<vantu::IEvaluator> {
public:
    void GetIdentifiers(const QStringList& Formula, QStringList& Names) override {
        ++identifyCalls;
        Names.clear();
        for (const QString& line : Formula) {
            auto words = wordPattern().globalMatch(line);
            while (words.hasNext())
                Names.append(words.next().captured());
        }
    }
    void GetFunctions(QList<vantu::TEvaluatorInfo>&) override {}
    void GetOperators(QList<vantu::TEvaluatorInfo>&) override {}
    void GetKeyWords(QList<vantu::TEvaluatorInfo>&) override {}
    void SetIdLanguage(int32_t) override {}
    void Evaluate(const QStringList& Formula, vantu::TEVError* Error, QString& Result,
                  const vantu::TEVIdentList& Identifiers) override {
        const QString text = Formula.join(QLatin1Char('|'));
        if (text.contains(QLatin1String("FAIL"))) {
            Result.clear();
            if (Error != nullptr) {
                Error->Message = QStringLiteral("Unknown function FAIL");
                Error->Position = int32_t(text.indexOf(QLatin1String("FAIL")));
                Error->Length = 4;
            }
            return;
        }
        if (text == QLatin1String("LITERAL")) {
            // Text of the library's own constant data.
            Result = QStringLiteral("constant text");
            if (Error != nullptr)
                Error->Message.clear();
            return;
        }
        Result.clear();
        qsizetype last = 0;
        auto words = wordPattern().globalMatch(text);
        while (words.hasNext()) {
            const auto word = words.next();
            Result += text.mid(last, word.capturedStart() - last);
            QString replaced = word.captured();
            for (const vantu::TEVIdent_GE* ident : Identifiers)
                if (ident->Name.compare(word.captured(), Qt::CaseInsensitive) == 0) {
                    replaced = render(*ident);
                    break;
                }
            Result += replaced;
            last = word.capturedEnd();
        }
        Result += text.mid(last);
        if (Error != nullptr)
            Error->Message.clear();
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void GetIEvaluator(vantu::IInterface** Intf) {
    auto* evaluator = new TFakeEvaluator;
    evaluator->AddRef();
    *Intf = static_cast<vantu::IEvaluator*>(evaluator);
}

// How often the names of a formula were asked for, while the library stays loaded.
extern "C" __attribute__((visibility("default"))) int FakeEvaluatorIdentifyCalls() {
    return identifyCalls;
}
