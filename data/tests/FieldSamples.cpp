/*
 * Builds sample field chains for store-and-read-back tests and turns a chain into lines of text by
 * which two chains can be compared. addSampleFields takes one field from sample for each kind from
 * 0 to 6, can wrap it in a counter and then an interpretation, and hands the raw pointer to the
 * list. describe starts at the outermost link and follows GetDecorateField inwards, with
 * describeLink adding the lines of one link. A new stored property needs both a distinct value in
 * the samples and a line in describeLink, or its loss goes unnoticed.
 */
#include "FieldSamples.h"

#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFieldTime.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"

namespace vantu::datatest {

using namespace vantu::data;

namespace {

// Works the name into most of the texts, so that values swapped between fields show up. For
// "Clock" the value is "value of Clock" and the private document "Labels\Clock.dct".
void fillCommon(TField_Gen& f, const QString& Name) {
    f.Name = Name;
    f.PrivateDocument = "Labels\\" + Name + ".dct";
    f.PublicDocument = "Public.dat";
    f.Prompt = Name + QString::fromUtf8(" \xe2\x82\xac?"); // a code page character: the euro
    f.Range = rPrivate;
    // The second line holds an equals sign, which a key=value store must not take for its own
    // separator.
    f.Description = {Name + " first line", "second = line"};
    f.Value = "value of " + Name;
    f.InitialValue = "initial of " + Name;
    f.DefaultValue = "default of " + Name;
    f.Prefix = "<";
    f.Suffix = " >";
    f.NulAuthorized = true;
    f.EmptyAuthorized = false;
    f.ErrorMessage = "wrong " + Name;
}

// Kinds 0 to 5 have their own case and any other number ends in the calculated field, so a loop
// has to stop at 6 or it adds that kind again.
std::unique_ptr<TField_Gen> sample(int Kind) {
    switch (Kind) {
    case 0: {
        auto f = std::make_unique<TFieldInputStandard>();
        fillCommon(*f, "Standard");
        f->MaxCaract = 12;
        f->MinCaract = 2;
        f->MaxValue = "Zz";
        f->MinValue = "Aa";
        f->IsMaxValue = true;
        f->IsMinCaract = true;
        f->LimitValidation = tlLengthLimit;
        f->KeepLastValue = true;
        f->SpaceDeletion = toRight;
        f->CaractType = tfistdAlphabetic;
        return f;
    }
    case 1: {
        auto f = std::make_unique<TFieldInputValueList>();
        fillCommon(*f, "Choice");
        // The empty entry in the middle must keep its place: dropping it would leave two choices
        // instead of three.
        f->List = {"Red", "", "Dark blue"};
        return f;
    }
    case 2: {
        auto f = std::make_unique<TFieldInputCustom>();
        fillCommon(*f, "Masked");
        f->Mask = "!99/99/0000;1;_";
        f->SpaceCaract = "#";
        f->LiteralCaract = false;
        return f;
    }
    case 3: {
        auto f = std::make_unique<TFieldRecord>();
        fillCommon(*f, "Record");
        // In the order a settings file keeps the lines.
        f->Ctxt = {"SourceName=Sales", "LTableName=Orders", "FieldName=Price", "IndexName=ByDate",
                   "FilterName=Open"};
        return f;
    }
    case 4: {
        auto f = std::make_unique<TFieldTime>();
        fillCommon(*f, "Clock");
        f->IncrementSys = true;
        // A negative step, while the date sample steps forward by 3, so both signs are covered.
        f->IncrementValue = -15;
        f->DataSelection = "[hh][\":\"][nn]";
        f->IncrementType = TIncrementSystem::MinutInc;
        f->FormatName = "Short time";
        return f;
    }
    case 5: {
        auto f = std::make_unique<TFieldDate>();
        fillCommon(*f, "Day");
        f->IncrementSys = true;
        f->IncrementValue = 3;
        f->DataSelection = "[dd][\"']\"][mmmm];German";
        f->IncrementType = TIncrementSystem::MonthInc;
        f->FormatName = "Long date";
        return f;
    }
    default: {
        auto f = std::make_unique<TFieldCalculated>();
        fillCommon(*f, "Total");
        f->List = {"{ result := Qty * 2; }", "// note"};
        return f;
    }
    }
}

QString yes(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Does not go on to the field that this link decorates. The casts pick the extra lines, and the
// class name before each line keeps the two Limits lines, of the standard input and of the
// counter, apart.
void describeLink(TField_Gen& f, TStoredIn Where, QStringList& Lines) {
    // For Settings the Range line shows the number of rPublic whatever the field holds, so the
    // samples, which are rPrivate, give the same text as fields read back as rPublic.
    const bool doc = Where == TStoredIn::Document;
    const QString c = f.ClassName() + QLatin1Char('.');
    const bool decorator = dynamic_cast<TDecorate_Gen*>(&f) != nullptr;
    Lines << c + "Name=" + f.Name << c + "Prompt=" + f.Prompt
          << c + "Description=" + f.Description.join('|') << c + "Prefix=" + f.Prefix
          << c + "Suffix=" + f.Suffix << c + "NulAuthorized=" + yes(f.NulAuthorized)
          << c + "EmptyAuthorized=" + yes(f.EmptyAuthorized)
          << c + "Range=" + QString::number(doc ? int(f.Range) : int(rPublic));
    // A settings file keeps the default value of the base field only.
    if (doc || !decorator)
        Lines << c + "DefaultValue=" + f.DefaultValue;
    if (doc)
        Lines << c + "Value=" + f.Value << c + "InitialValue=" + f.InitialValue
              << c + "ErrorMessage=" + f.ErrorMessage << c + "PrivateDocument=" + f.PrivateDocument
              << c + "PublicDocument=" + f.PublicDocument;
    // Each arg call fills the lowest markers left: 12 and 2 go to %1 and %2, "Zz" and "Aa" to %3
    // and %4, and the four flags to %5 to %8 with no blanks between them.
    if (auto* s = dynamic_cast<TFieldInputStandard*>(&f))
        Lines << c + QString("Limits=%1 %2 %3 %4 %5%6%7%8 %9")
                         .arg(s->MaxCaract)
                         .arg(s->MinCaract)
                         .arg(s->MaxValue, s->MinValue)
                         .arg(yes(s->IsMaxValue), yes(s->IsMinValue), yes(s->IsMaxCaract),
                              yes(s->IsMinCaract))
                         .arg(int(s->LimitValidation))
              << c + QString("Entry=%1 %2 %3")
                         .arg(yes(s->KeepLastValue))
                         .arg(int(s->SpaceDeletion))
                         .arg(int(s->CaractType));
    // The count after the joined text tells an empty list from a list of one empty entry, which
    // both join to nothing. The sample gives "Red||Dark blue3".
    if (auto* v = dynamic_cast<TFieldInputValueList*>(&f))
        Lines << c + "List=" + v->List.join('|') + QString::number(v->List.size());
    if (auto* m = dynamic_cast<TFieldInputCustom*>(&f))
        Lines << c + "Mask=" + m->Mask + " " + m->SpaceCaract + " " + yes(m->LiteralCaract);
    if (auto* r = dynamic_cast<TFieldRecord*>(&f))
        Lines << c + "Ctxt=" + r->Ctxt.join('|');
    if (auto* t = dynamic_cast<TFieldSystem*>(&f))
        Lines << c + QString("Clock=%1 %2 %3 %4 %5")
                         .arg(yes(t->IncrementSys))
                         .arg(t->IncrementValue)
                         .arg(t->DataSelection)
                         .arg(int(t->IncrementType))
                         .arg(t->FormatName);
    if (auto* k = dynamic_cast<TFieldCalculated*>(&f))
        Lines << c + "List=" + k->List.join('|');
    // The rules are read through the Folio pointer, so a counter must have them before it is
    // described.
    if (auto* folio = dynamic_cast<TFolioField*>(&f)) {
        const TFolioComplex& r = *folio->Folio;
        Lines << c + QString("Counter=%1 %2 %3")
                         .arg(folio->CurrentValue)
                         .arg(folio->LenghtDtCMaxi)
                         .arg(int(folio->FolioMode))
              << c + QString("Rules=%1 %2 %3 %4 %5 %6 %7")
                         .arg(int(r.Sens))
                         .arg(r.NbDigit)
                         .arg(int(r.BaseType))
                         .arg(r.Base, yes(r.StepBool), r.Step)
                         .arg(int(r.LimitType))
              << c + QString("Limits=%1 %2 %3 %4 %5 %6")
                         .arg(r.ResetAfter, r.ResetTo, r.UpValue, r.DownValue)
                         .arg(r.CopyCount)
                         .arg(r.NbrZero);
        if (doc)
            Lines << c + "Parts=" + folio->IncrementalPart + " " + folio->StaticPart;
    }
    if (auto* i = dynamic_cast<TInterpretationField*>(&f))
        Lines << c + QString("Interpretation=%1 %2 %3")
                         .arg(yes(i->FileName), yes(i->CatalogRef))
                         .arg(int(i->ValueInterpretation));
}

} // namespace

// The numbers vary with the kind so that one chain cannot pass for another. Kind 3 gets the
// counter value "03", LenghtDtCMaxi 4, automatic mode, decrement, NbDigit 6, CopyCount 5 and
// NbrZero 3, and its interpretation uses the catalogue.
void addSampleFields(TListField& Fields, bool Decorations) {
    for (int kind = 0; kind < 7; ++kind) {
        std::unique_ptr<TField_Gen> field = sample(kind);
        if (Decorations) {
            auto counter = std::make_unique<TFolioField>();
            // The counter takes the field over, so the local pointer stays empty until the
            // finished chain is moved back into it.
            counter->Decorate(std::move(field));
            counter->CurrentValue = "0" + QString::number(kind);
            counter->LenghtDtCMaxi = kind + 1;
            counter->FolioMode = kind % 2 ? mfAutomatic : mfManual;
            counter->IncrementalPart = "inc";
            counter->StaticPart = "static";
            TFolioComplex& rules = *counter->Folio;
            rules.Sens = kind % 2 ? dDecrement : dIncrement;
            rules.NbDigit = 3 + kind;
            rules.BaseType = btCustom;
            rules.Base = "ACGT|0123";
            rules.StepBool = true;
            rules.Step = "1|X|2";
            rules.LimitType = flCustom;
            rules.ResetAfter = "T3";
            rules.ResetTo = "A0";
            rules.UpValue = "G2";
            rules.DownValue = "C1";
            rules.CopyCount = 2 + kind;
            rules.NbrZero = kind;
            auto interpretation = std::make_unique<TInterpretationField>();
            interpretation->Decorate(std::move(counter));
            interpretation->FileName = kind % 2 == 0;
            interpretation->CatalogRef = kind % 2 == 1;
            interpretation->ValueInterpretation = kind % 2 ? tiCatalogue : tiFile;
            field = std::move(interpretation);
        }
        // After release the list holds the sole pointer to the chain.
        Fields.Add(field.release());
    }
}

QStringList describe(TField_Gen& Field, TStoredIn Where) {
    QStringList lines;
    // Ends at the first link that is not a decorator, or at a decorator with nothing inside. A
    // decorated sample gives the interpretation, the counter and then the field.
    for (TField_Gen* link = &Field; link != nullptr;) {
        describeLink(*link, Where, lines);
        auto* decorator = dynamic_cast<TDecorate_Gen*>(link);
        link = decorator != nullptr ? decorator->GetDecorateField() : nullptr;
    }
    return lines;
}

QStringList describe(const TListField& Fields, TStoredIn Where) {
    QStringList lines;
    // The "--" closes the lines of one field, so a link that moved to the neighbouring chain
    // changes the text even if its own lines are the same.
    for (TField_Gen* field : Fields)
        lines << describe(*field, Where) << QStringLiteral("--");
    return lines;
}

} // namespace vantu::datatest
