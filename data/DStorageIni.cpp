/*
 * Writes a list of fields to a settings file and reads it back, with one section per field and
 * further sections for its counter and its interpretation. The public entry points set the current
 * file name first, then work through helpers that share it. Each step runs inside guarded, which
 * logs a failure and sets m_failed instead of raising. A writer holds a lock, changes the shared
 * object in memory and saves it only if no step failed; otherwise it loads the file's content
 * again. Readers reload first and build each field from the inside out, decorators last.
 */
#include "data/DStorageIni.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFieldTime.h"
#include "data/DFolioField.h"
#include "data/DIniFileAccess.h"
#include "data/DInterpretationField.h"
#include "data/DListField.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniText.h"
#include "platform/path/Path.h"

#include <QFileInfo>

#include <algorithm>

namespace vantu::data {

namespace {

// A field named "Lot" has its own keys in "Lot_F", its counter in "Lot_Folio" and its
// interpretation in "Lot_Inter". The readers find fields by the ending "_F" alone, which the other
// two endings do not match.
const QString kFieldSuffix = QStringLiteral("_F");
const QString kFolioSuffix = QStringLiteral("_Folio");
const QString kInterSuffix = QStringLiteral("_Inter");

// The keys of a record context in the order they are stored.
const QStringList kContextKeys = {
    QStringLiteral("SourceName"), QStringLiteral("LDBName"),   QStringLiteral("LTableName"),
    QStringLiteral("FieldName"),  QStringLiteral("IndexName"), QStringLiteral("JoinName"),
    QStringLiteral("SPName"),     QStringLiteral("QueryName"), QStringLiteral("FilterName")};

// "SizeList" = count - 1, then one key per line by its index.
void writeLines(const QString& Section, const QStringList& Lines) {
    // Three lines give 2, one line gives 0 and an empty list gives -1, for which the loop in
    // readLines does not run. DescLinesCount, by contrast, holds the count itself.
    WriteIniInteger(Section, QStringLiteral("SizeList"), int32_t(Lines.size()) - 1);
    for (qsizetype i = 0; i < Lines.size(); ++i)
        WriteIniString(Section, QString::number(i), Lines[i]);
}

// A count the file gives is believed only as far as the section has keys to hold the lines it
// counts: "SizeList=2147483647" would never end and a huge line count would fill the memory.
// A count beyond them marks the field damaged; the caller logs it and reads on.
void checkLineCount(const QString& Section, const QString& Key, int64_t Count) {
    QStringList keys;
    ReadIniSection(Section, keys);
    // The keys counted include the section's other keys, such as "Name", so this bounds the loop
    // but does not prove that each line is there; a line without a key is read as an empty text.
    // With 12 keys a count of 12 passes and 13 raises. A count of 0 or less passes and reads
    // nothing.
    if (Count > keys.size())
        throw EVantuError("EReadError", QStringLiteral("\"%1\" of the section \"%2\" counts %3 "
                                                       "lines where the section holds %4 keys")
                                            .arg(Key, Section)
                                            .arg(Count)
                                            .arg(keys.size())
                                            .toStdString());
}

void readLines(const QString& Section, QStringList& Lines) {
    // A section without "SizeList" is taken for last index 0, so one line is read from key "0",
    // empty if that key is absent too.
    const int32_t last = ReadIniInteger(Section, QStringLiteral("SizeList"), 0);
    // Widened before the addition, because a stored 2147483647 plus one would overflow int32_t.
    // The check comes before the first append, so a damaged count leaves Lines as it was.
    checkLineCount(Section, QStringLiteral("SizeList"), int64_t(last) + 1);
    for (int32_t i = 0; i <= last; ++i)
        Lines.append(ReadIniString(Section, QString::number(i), QString()));
}

// A counter has no more digits than its dialog offers: a larger count would size every value
// it formats. Such a count marks the field damaged; the caller logs it and reads on.
void checkDigitCount(const QString& Section, int32_t Digits) {
    if (Digits > MaxCounterDigits)
        throw EVantuError("EReadError",
                          QStringLiteral("\"NbOfDigits\" of the section \"%1\" is %2, more than %3")
                              .arg(Section)
                              .arg(Digits)
                              .arg(MaxCounterDigits)
                              .toStdString());
}

// Names must stand in the order of the enumerators, since the value is used as an index. A value
// outside the list gives an empty text: with three names, 3 or -1 does.
QString enumName(const QStringList& Names, int Value) {
    return Value >= 0 && Value < Names.size() ? Names[Value] : QString();
}

// The ordinal of a stored name; Default for a name that is none of them.
template <class E> E enumOf(const QStringList& Names, const QString& Name, E Default) {
    // The reverse of enumName, and bound to the same order of Names. The comparison is
    // case-sensitive, so a name typed by hand in another case gives Default.
    const qsizetype i = Names.indexOf(Name);
    return i >= 0 ? static_cast<E>(i) : Default;
}

// The unit comes as a text because date and time fields name their units with different functions;
// the other keys are the same for both and are read back by readIncrement.
void writeIncrement(const QString& Section, const TFieldSystem& Field, const QString& IncType) {
    WriteIniBool(Section, QStringLiteral("Increment"), Field.IncrementSys);
    WriteIniString(Section, QStringLiteral("IncType"), IncType);
    WriteIniString(Section, QStringLiteral("Format"), Field.DataSelection);
    WriteIniInteger(Section, QStringLiteral("IncValue"), Field.IncrementValue);
    WriteIniString(Section, QStringLiteral("FormatName"), Field.FormatName);
}

// The increment keys of a clock field; Units are the texts of the increment kinds it accepts.
void readIncrement(const QString& Section, TFieldSystem& Field, bool IncrementDefault,
                   const std::vector<std::pair<QString, TIncrementSystem>>& Units) {
    Field.IncrementSys = ReadIniBool(Section, QStringLiteral("Increment"), IncrementDefault);
    const QString incType = ReadIniString(Section, QStringLiteral("IncType"), QString());
    // Cleared first, so that a text outside Units ends as Unknown rather than leaving the unit the
    // field had before. "Hour" in the section of a date field is such a case.
    Field.IncrementType = TIncrementSystem::Unknown;
    for (const auto& [text, unit] : Units)
        if (incType == text)
            Field.IncrementType = unit;
    Field.DataSelection = ReadIniString(Section, QStringLiteral("Format"), QString());
    Field.IncrementValue = ReadIniInteger(Section, QStringLiteral("IncValue"), 0);
    Field.FormatName = ReadIniString(Section, QStringLiteral("FormatName"), QString());
}

// A new field of a stored "Type"; null for a code that stands for no kind.
std::unique_ptr<TField_Gen> newFieldOfCode(int32_t Code) {
    // These codes are the file format and mirror kindCode; a new kind needs its number in both, or
    // it is written and then passed over when read.
    switch (Code) {
    case 1:
        return std::make_unique<TFieldInputStandard>();
    case 2:
        return std::make_unique<TFieldInputValueList>();
    case 3:
        return std::make_unique<TFieldInputCustom>();
    case 4:
        return std::make_unique<TFieldRecord>();
    case 5:
        return std::make_unique<TFieldTime>();
    case 6:
        return std::make_unique<TFieldDate>();
    case 7:
        return std::make_unique<TFieldCalculated>();
    default:
        return nullptr;
    }
}

} // namespace

// The stored number is chosen here and does not depend on the order of the enumerators, so that
// order can change without breaking existing files. A kind without a number gives 0, for which
// newFieldOfCode returns null, so ReadPublicList skips its section.
int32_t kindCode(TCtxtType Kind) {
    switch (Kind) {
    case ctStandard:
        return 1;
    case ctValueList:
        return 2;
    case ctCustomed:
        return 3;
    case ctRecord:
        return 4;
    case ctTime:
        return 5;
    case ctDate:
        return 6;
    case ctCalculated:
        return 7;
    default:
        return 0;
    }
}

// The exception ends here, so when these calls are nested a failure in the inner step ends that
// step only and the outer one goes on. If WriteDateField raises, WritePublicList still writes the
// fields after it. The caller therefore has to look at m_failed to learn whether the whole
// succeeded.
template <class Operation>
void TStorageIni::guarded(const char* MethodName, bool Writing, Operation&& Run) {
    try {
        Run();
    } catch (const std::exception& E) {
        m_failed = true;
        LogError(QStringLiteral("DStorageIni"), ClassName(), QString::fromLatin1(MethodName),
                 Writing ? QStringLiteral("Write Error") : QStringLiteral("Read Error"), &E,
                 Continuable);
    }
}

// ---- Writing ----

namespace {

// The lock a writer of FileName needs: Held when the caller holds it, else one taken now into
// Own. Raises when it could not be had, so that nothing is written without it.
void requireLock(const QString& FileName, const TIniFileLock* Held,
                 std::unique_ptr<TIniFileLock>& Own) {
    // Own belongs to the caller, so a lock taken here outlives this function and stays held until
    // the caller lets go of it.
    if (Held == nullptr) {
        Own = std::make_unique<TIniFileLock>(FileName);
        Held = Own.get();
    }
    // This tests both cases: a lock handed in by the caller that is not actually held is refused
    // just like one that could not be taken here.
    if (!Held->locked())
        throw EVantuError("EInOutError", Held->refusal().toStdString() + ": nothing is written");
}

// Two fields whose names the file takes for one section ("été" and "ÉTÉ") would be written into
// one: the second's keys over the first's, one field with a mix of both at the next read. Such a
// list is refused whole.
void refuseOneSectionForTwo(const TListField& Fields, const QString& FileName) {
    // Compares each pair once. Null entries are ignored, as the writer ignores them, and the same
    // object listed twice is no clash, because it only writes its own section again with the same
    // values.
    for (int32_t i = 0; i < Fields.Count(); ++i)
        for (int32_t j = i + 1; j < Fields.Count(); ++j) {
            const TField_Gen* first = Fields.GetField(i);
            const TField_Gen* second = Fields.GetField(j);
            if (first != nullptr && second != nullptr && first != second &&
                SameIniName(first->Name, second->Name))
                throw EVantuError("EInOutError",
                                  QStringLiteral("The variables \"%1\" and \"%2\" would be one "
                                                 "in \"%3\": nothing is written")
                                      .arg(first->Name, second->Name, FileName)
                                      .toStdString());
        }
}

} // namespace

bool TStorageIni::WritePublicList(const TListField& Fields, const QString& FileName,
                                  const TIniFileLock* Held) {
    // The Ini helpers used below take no file name, so the current one has to be set before the
    // first of them runs.
    programState().CurrentIniFileName = FileName;
    // Cleared so that a failure left from an earlier call does not stop this list from being
    // saved.
    m_failed = false;
    // Declared outside the lambda on purpose: the lock must last beyond the writing of the keys,
    // through UpdateIniFile or the reload, until the function returns.
    std::unique_ptr<TIniFileLock> lock;
    guarded("WritePublicList", true, [&] {
        QString why;
        if (!makeFolder(QFileInfo(FileName).absolutePath(), &why))
            throw EVantuError("EInOutError", why.toStdString());
        requireLock(FileName, Held, lock);
        refuseOneSectionForTwo(Fields, FileName);
        // The list is written whole, so the sections of fields that were removed or renamed must
        // go first. It comes after the lock and the name check, so a refused list does not empty
        // the object. The disk is not touched until UpdateIniFile.
        ClearIniFile();
        for (TField_Gen* entry : Fields) {
            if (entry == nullptr)
                continue;
            // Has to come first, because it sets both decorator flags to 0; called after the
            // blocks below it would wipe the 1 they write, and the decorators would be ignored at
            // the next read.
            WriteCommonField(*entry);
            const QString section = entry->Name + kFieldSuffix;
            if (entry->HasDecorator(dkCounter)) {
                WriteIniInteger(section, QStringLiteral("DecoFolio"), 1);
                // The section is named after the decorator's own Name, while the reader looks for
                // the field's name with the same suffix, so the two names must be equal.
                WriteFolioField(*entry->GetDecorator(dkCounter));
            }
            if (entry->HasDecorator(dkInterpretation)) {
                WriteIniInteger(section, QStringLiteral("DecoInter"), 1);
                WriteInterpretationField(*entry->GetDecorator(dkInterpretation));
            }
            // Decorators wrap the field, so the keys that depend on the kind are taken from the
            // innermost one. Its name has to match the entry's name too, or these keys would land
            // in another section than the common ones.
            TField_Gen& base = *entry->GetBaseField();
            switch (base.GetKind()) {
            case ctStandard:
                WriteStandardField(base);
                break;
            case ctValueList:
                WriteValueListField(base);
                break;
            case ctCustomed:
                WriteCustomField(base);
                break;
            case ctRecord:
                WriteRecordField(base);
                break;
            case ctTime:
                WriteTimeField(base);
                break;
            case ctDate:
                WriteDateField(base);
                break;
            case ctCalculated:
                WriteCalculatedField(base);
                break;
            // Such a kind has only its common keys in the file, with the type code 0.
            default:
                break;
            }
        }
    });
    // A half-written list must not reach the disk, now or when the shared object is written
    // back at unload: the object takes the file's content again instead.
    if (!m_failed)
        guarded("WritePublicList", true, [] { UpdateIniFile(); });
    // Taken after the save, which can fail as well, and before the reload, so the answer covers
    // both the writing of the keys and the saving.
    const bool written = !m_failed;
    if (!written)
        guarded("WritePublicList", true, [&] {
            // Runs under the same lock, and inside guarded so that a failing reload is logged and
            // the caller still gets false. Without an object for the file there is nothing to
            // restore.
            if (ComPtr<IIniFile_It> ini = GetIniFile(FileName))
                ini->Reload();
        });
    return written;
}

// Writes only the current values of the counters and leaves the rest of the store as other
// processes last saved it. It is all or nothing: true means that each value was saved.
bool TStorageIni::MergeCounterValues(const QList<QPair<QString, QString>>& Values,
                                     const QString& FileName, const TIniFileLock* Held) {
    // With nothing to store no lock is taken and the file is not read, and the caller is told that
    // all went well.
    if (Values.isEmpty() || FileName.isEmpty())
        return true;
    programState().CurrentIniFileName = FileName;
    m_failed = false;
    std::unique_ptr<TIniFileLock> lock;
    guarded("WriteFolioField", true, [&] {
        requireLock(FileName, Held, lock);
        // Must come after the lock. Loaded earlier, the object could miss what another process
        // wrote in between, and the save below, which replaces the whole file, would undo that.
        ReloadIniFile();
        // A counter the store holds no more is not brought back; its advance cannot be kept,
        // and the run that took it must not print.
        for (const auto& [name, value] : Values)
            if (ReadIniInteger(name + kFieldSuffix, QStringLiteral("DecoFolio"), -1) != 1)
                throw EVantuError("EInOutError", "\"" + FileName.toStdString() +
                                                     "\" holds the counter \"" +
                                                     name.toStdString() + "\" no more");
        // A second pass, so that no value is written before each name has been checked. For "A"
        // and "B" where only "A" still has a counter, the first pass raises and "A" keeps its old
        // value as well.
        for (const auto& [name, value] : Values)
            WriteIniString(name + kFolioSuffix, QStringLiteral("CurrentValue"), value);
        UpdateIniFile();
    });
    const bool written = !m_failed;
    // The object may hold values that did not reach the disk; loading the file again drops them,
    // so that a later save cannot carry them along.
    if (!written)
        guarded("WriteFolioField", true, [] { ReloadIniFile(); });
    return written;
}

// Writes the keys shared by all kinds of field. Prompt, prefix, suffix and the two permissions
// come from the outermost object, which is the decorator if there is one.
void TStorageIni::WriteCommonField(TField_Gen& Field) {
    guarded("WriteCommonField", true, [&] {
        const QString section = Field.Name + kFieldSuffix;
        // Both flags start at 0, and WritePublicList sets them to 1 afterwards for the decorators
        // the field really has. The readers accept only 1.
        WriteIniInteger(section, QStringLiteral("DecoFolio"), 0);
        WriteIniInteger(section, QStringLiteral("DecoInter"), 0);
        WriteIniString(section, QStringLiteral("Name"), Field.Name);
        WriteIniString(section, QStringLiteral("Type"), QString::number(kindCode(Field.GetKind())));
        WriteIniString(section, QStringLiteral("Prompt"), Field.Prompt);
        // This is the count itself: two lines give 2 with the keys "Description0" and
        // "Description1", and ReadCommonField loops below that number.
        WriteIniInteger(section, QStringLiteral("DescLinesCount"),
                        int32_t(Field.Description.size()));
        for (qsizetype i = 0; i < Field.Description.size(); ++i)
            WriteIniString(section, QStringLiteral("Description") + QString::number(i),
                           Field.Description[i]);
        // Taken from the base field, unlike its neighbours. On reading it goes back to the same
        // place, because ReadCommonField fills the field before any decorator is put around it.
        WriteIniString(section, QStringLiteral("DefaultValue"), Field.GetBaseField()->DefaultValue);
        WriteIniString(section, QStringLiteral("Prefix"), Field.Prefix);
        WriteIniString(section, QStringLiteral("Suffix"), Field.Suffix);
        WriteIniBool(section, QStringLiteral("NulAuthorized"), Field.NulAuthorized);
        WriteIniBool(section, QStringLiteral("EmptyAuthorized"), Field.EmptyAuthorized);
    });
}

void TStorageIni::WriteStandardField(TField_Gen& Field) {
    guarded("WriteStandardField", true, [&] {
        const auto& f = fieldAs<TFieldInputStandard>(Field);
        const QString section = f.Name + kFieldSuffix;
        WriteIniString(section, QStringLiteral("CharType"), charTypeText(f.CaractType));
        // The order must follow the enumerators of LimitValidation, which serve as the index.
        // "LengthType" is the text ReadStandardField turns into tlLengthLimit, so it has to stay
        // spelled this way.
        static const QStringList limits = {QStringLiteral("NoLimit"), QStringLiteral("ValueLimit"),
                                           QStringLiteral("LengthType")};
        WriteIniString(section, QStringLiteral("LimitType"), enumName(limits, f.LimitValidation));
        WriteIniInteger(section, QStringLiteral("NbrMinChar"), f.MinCaract);
        WriteIniInteger(section, QStringLiteral("NbrMaxChar"), f.MaxCaract);
        WriteIniString(section, QStringLiteral("MinValue"), f.MinValue);
        WriteIniString(section, QStringLiteral("MaxValue"), f.MaxValue);
        // The bounds above are stored whether or not these flags switch them on, so a bound that
        // is turned off keeps its value in the file.
        WriteIniBool(section, QStringLiteral("KeepLastValue"), f.KeepLastValue);
        WriteIniBool(section, QStringLiteral("IsMaxValue"), f.IsMaxValue);
        WriteIniBool(section, QStringLiteral("IsMinValue"), f.IsMinValue);
        WriteIniBool(section, QStringLiteral("IsMaxCaract"), f.IsMaxCaract);
        WriteIniBool(section, QStringLiteral("IsMinCaract"), f.IsMinCaract);
        WriteIniString(section, QStringLiteral("SpaceDeletion"),
                       spaceDeletionText(f.SpaceDeletion));
    });
}

// The lines share the section with the common keys; they cannot collide, since their keys are bare
// numbers such as "0" and "1".
void TStorageIni::WriteValueListField(TField_Gen& Field) {
    guarded("WriteValueListField", true, [&] {
        const auto& f = fieldAs<TFieldInputValueList>(Field);
        writeLines(f.Name + kFieldSuffix, f.List);
    });
}

void TStorageIni::WriteCustomField(TField_Gen& Field) {
    guarded("WriteCustomField", true, [&] {
        const auto& f = fieldAs<TFieldInputCustom>(Field);
        const QString section = f.Name + kFieldSuffix;
        WriteIniString(section, QStringLiteral("Mask"), f.Mask);
        WriteIniString(section, QStringLiteral("SpaceChar"), f.SpaceCaract);
        WriteIniBool(section, QStringLiteral("LiteralChar"), f.LiteralCaract);
    });
}

// The unit text has to be one of those ReadDateField lists ("Day", "Month", "Year"); any other
// comes back as Unknown. WriteTimeField is tied to ReadTimeField in the same way.
void TStorageIni::WriteDateField(TField_Gen& Field) {
    guarded("WriteDateField", true, [&] {
        const auto& f = fieldAs<TFieldDate>(Field);
        writeIncrement(f.Name + kFieldSuffix, f, dateUnitText(f.IncrementType));
    });
}

void TStorageIni::WriteTimeField(TField_Gen& Field) {
    guarded("WriteTimeField", true, [&] {
        const auto& f = fieldAs<TFieldTime>(Field);
        writeIncrement(f.Name + kFieldSuffix, f, timeUnitText(f.IncrementType));
    });
}

void TStorageIni::WriteRecordField(TField_Gen& Field) {
    guarded("WriteRecordField", true, [&] {
        const auto& f = fieldAs<TFieldRecord>(Field);
        // A context is a list of "Key=Value" lines, of which only the value goes into the file,
        // with the equals sign in front. For FieldName "Price" the coded text is "=Price", and
        // ReadRecordField puts the key before it again to get "FieldName=Price". An empty value
        // writes no key, which reads back as no line.
        for (const QString& key : kContextKeys) {
            const QString value = contextValue(f.Ctxt, key);
            // A name taken from a database may hold a line break (a workbook's heading on two
            // lines), which the settings file would take for a blank: it goes coded.
            if (!value.isEmpty())
                WriteIniString(f.Name + kFieldSuffix, key, IniCodedValue(QLatin1Char('=') + value));
        }
    });
}

void TStorageIni::WriteCalculatedField(TField_Gen& Field) {
    guarded("WriteCalculatedField", true, [&] {
        const auto& f = fieldAs<TFieldCalculated>(Field);
        writeLines(f.Name + kFieldSuffix, f.List);
    });
}

// Writes the counter to its own section, drawing on two objects: the field holds the mode and the
// current value, and its Folio holds the counting rules. Folio must not be null. A key renamed
// here has to be renamed in ReadFolioField, or the reader falls back to its default without any
// error.
void TStorageIni::WriteFolioField(TField_Gen& Field) {
    guarded("WriteFolioField", true, [&] {
        const auto& f = fieldAs<TFolioField>(Field);
        const TFolioComplex& c = *f.Folio;
        const QString section = f.Name + kFolioSuffix;
        // Stays empty for any other direction, and an empty text is read back as dUnknown.
        QString direction;
        if (c.Sens == dIncrement)
            direction = QStringLiteral("Increment");
        else if (c.Sens == dDecrement)
            direction = QStringLiteral("Decrement");
        WriteIniString(section, QStringLiteral("FolioDirection"), direction);
        // Any mode other than mfAutomatic is stored as "Manual".
        WriteIniString(section, QStringLiteral("FolioMode"),
                       f.FolioMode == mfAutomatic ? QStringLiteral("Automatic")
                                                  : QStringLiteral("Manual"));
        WriteIniInteger(section, QStringLiteral("NbOfDigits"), c.NbDigit);
        WriteIniString(section, QStringLiteral("ResetAt"), c.ResetTo);
        WriteIniString(section, QStringLiteral("ResetAfter"), c.ResetAfter);
        // The one key of this section that MergeCounterValues updates by itself and
        // ReadCounterValues returns, so its name must agree in all of these places.
        WriteIniString(section, QStringLiteral("CurrentValue"), f.CurrentValue);
        WriteIniInteger(section, QStringLiteral("LenghtDtCMaxi"), f.LenghtDtCMaxi);
        // Enumerators are stored by name, so the file does not depend on their numbers. The name
        // list must still keep their order, since enumName picks by index.
        WriteIniString(section, QStringLiteral("BaseType"),
                       enumName(basesTypesNames(), c.BaseType));
        WriteIniString(section, QStringLiteral("Base"), c.Base);
        WriteIniBool(section, QStringLiteral("StepBool"), c.StepBool);
        WriteIniString(section, QStringLiteral("Step"), c.Step);
        WriteIniString(section, QStringLiteral("LimitType"),
                       enumName(folioLimitNames(), c.LimitType));
        WriteIniString(section, QStringLiteral("UpValue"), c.UpValue);
        WriteIniString(section, QStringLiteral("DownValue"), c.DownValue);
        WriteIniInteger(section, QStringLiteral("CopyCount"), c.CopyCount);
        WriteIniInteger(section, QStringLiteral("NbrZero"), c.NbrZero);
    });
}

void TStorageIni::WriteInterpretationField(TField_Gen& Field) {
    guarded("WriteIntertedFIeld", true, [&] {
        const auto& f = fieldAs<TInterpretationField>(Field);
        const QString section = f.Name + kInterSuffix;
        WriteIniInteger(section, QStringLiteral("DecoInter"), 1);
        // A yes or no here, not a path, in spite of the key's name.
        WriteIniBool(section, QStringLiteral("FileName"), f.FileName);
        WriteIniString(section, QStringLiteral("InterpType"),
                       enumName(interpretationNames(), f.ValueInterpretation));
        WriteIniBool(section, QStringLiteral("CatalogRef"), f.CatalogRef);
    });
}

// ---- Reading ----

void TStorageIni::ReadPublicList(TListField& Fields, const QString& FileName) {
    // The fields read are appended; whatever Fields already holds stays in it.
    programState().CurrentIniFileName = FileName;
    guarded("ReadPublicList", false, [&] {
        // The store is shared with other processes: what they wrote since counts. A write
        // replaces the file whole, so no lock is needed to read it.
        ReloadIniFile();
        QStringList sections;
        ReadIniSections(sections);
        // Holds the names met in this file only, so entries that were in Fields before the call
        // are not compared.
        QStringList names;
        for (const QString& section : sections) {
            // Passes over the "_Folio" and "_Inter" sections, which are read further down through
            // the field they belong to.
            if (!section.endsWith(kFieldSuffix, Qt::CaseSensitive))
                continue;
            // A missing "Type" gives 0 and so no field; a foreign section that happens to end in
            // "_F" is left out this way rather than read as an empty field.
            std::unique_ptr<TField_Gen> head =
                newFieldOfCode(ReadIniInteger(section, QStringLiteral("Type"), 0));
            if (!head)
                continue;
            // Comes before the duplicate test, which needs the name. The field's real name is the
            // "Name" key, not the section's title without its suffix.
            ReadCommonField(*head, section);
            // A second definition of a name the file takes for one (written by hand or another
            // tool) is passed over, as the file passes over a second section of one name: the
            // list read could never be written back.
            if (std::any_of(names.cbegin(), names.cend(),
                            [&](const QString& Read) { return SameIniName(Read, head->Name); }))
                continue;
            names.append(head->Name);
            // At this point head is still the bare field, so its kind is the one the code stood
            // for. A failure in one of these readers is logged there, and the field is kept with
            // what had been read.
            switch (head->GetKind()) {
            case ctStandard:
                ReadStandardField(*head, section);
                break;
            case ctValueList:
                ReadValueListField(*head, section);
                break;
            case ctCustomed:
                ReadCustomField(*head, section);
                break;
            case ctRecord:
                ReadRecordField(*head, section);
                break;
            case ctTime:
                ReadTimeField(*head, section);
                break;
            case ctDate:
                ReadDateField(*head, section);
                break;
            case ctCalculated:
                ReadCalculatedField(*head, section);
                break;
            default:
                break;
            }
            // Copied because head is moved into a decorator below, after which it points to
            // another object; both decorator sections are named after the base field.
            const QString name = head->Name;
            // The default of -1 makes a missing flag differ from 1, so a field without the key
            // gets no counter.
            if (ReadIniInteger(section, QStringLiteral("DecoFolio"), -1) == 1) {
                auto folio = std::make_unique<TFolioField>();
                ReadFolioField(*folio, name + kFolioSuffix);
                // The counter takes over the field and then becomes head itself, so the next block
                // wraps the counter and not the bare field.
                folio->Decorate(std::move(head));
                head = std::move(folio);
            }
            // Done second, so with both flags set the interpretation is outermost: it holds the
            // counter, which holds the field. Swapping the blocks would swap the nesting.
            if (ReadIniInteger(section, QStringLiteral("DecoInter"), -1) == 1) {
                auto inter = std::make_unique<TInterpretationField>();
                ReadInterpretationField(*inter, name + kInterSuffix);
                inter->Decorate(std::move(head));
                head = std::move(inter);
            }
            // Until here head frees the field if something raises; release gives that ownership up
            // as the pointer goes to the list.
            Fields.Add(head.release());
        }
    });
}

// Reads the current values without building any field. The pairs of name and value come in the
// order of the file's sections and have the form MergeCounterValues takes. After a failure the
// list holds the pairs gathered up to then, and m_failed is set.
QList<QPair<QString, QString>> TStorageIni::ReadCounterValues(const QString& FileName) {
    QList<QPair<QString, QString>> values;
    programState().CurrentIniFileName = FileName;
    guarded("ReadFolioField", false, [&] {
        ReloadIniFile();
        QStringList sections;
        ReadIniSections(sections);
        for (const QString& section : sections) {
            if (!section.endsWith(kFieldSuffix, Qt::CaseSensitive) ||
                ReadIniInteger(section, QStringLiteral("DecoFolio"), -1) != 1)
                continue;
            // The counter's section is found through this key, as in ReadPublicList, so both
            // readers agree on the name even if the title of the section differs from it.
            const QString name = ReadIniString(section, QStringLiteral("Name"), QString());
            values.append({name, ReadIniString(name + kFolioSuffix, QStringLiteral("CurrentValue"),
                                               QString())});
        }
    });
    return values;
}

void TStorageIni::ReadCommonField(TField_Gen& Field, const QString& Section) {
    // Set outside guarded, so the field counts as public even when reading its keys fails.
    Field.Range = rPublic;
    guarded("ReadCommonField", false, [&] {
        Field.Name = ReadIniString(Section, QStringLiteral("Name"), QString());
        Field.Prompt = ReadIniString(Section, QStringLiteral("Prompt"), QString());
        // Without the key one line is assumed, so the description gets the text of "Description0",
        // or an empty line.
        const int32_t lines = ReadIniInteger(Section, QStringLiteral("DescLinesCount"), 1);
        // Raises on a damaged count. Name and prompt are already read by then, so the field can
        // still be identified; the keys below are skipped and keep the values the field was
        // created with.
        checkLineCount(Section, QStringLiteral("DescLinesCount"), lines);
        for (int32_t i = 0; i < lines; ++i)
            Field.Description.append(ReadIniString(
                Section, QStringLiteral("Description") + QString::number(i), QString()));
        Field.DefaultValue = ReadIniString(Section, QStringLiteral("DefaultValue"), QString());
        Field.Prefix = ReadIniString(Section, QStringLiteral("Prefix"), QString());
        Field.Suffix = ReadIniString(Section, QStringLiteral("Suffix"), QString());
        // Both permissions default to true, so a field stored without these keys accepts zero and
        // empty values.
        Field.NulAuthorized = ReadIniBool(Section, QStringLiteral("NulAuthorized"), true);
        Field.EmptyAuthorized = ReadIniBool(Section, QStringLiteral("EmptyAuthorized"), true);
    });
}

void TStorageIni::ReadStandardField(TField_Gen& Field, const QString& Section) {
    guarded("ReadStandardField", false, [&] {
        auto& f = fieldAs<TFieldInputStandard>(Field);
        const QString charType = ReadIniString(Section, QStringLiteral("CharType"), QString());
        // Alphanumeric is the fallback for a missing or unknown text.
        if (charType == QLatin1String("Numeric"))
            f.CaractType = tfistdNumeric;
        else if (charType == QLatin1String("Alphabetic"))
            f.CaractType = tfistdAlphabetic;
        else
            f.CaractType = tfistdAlphanumeric;
        const QString limit = ReadIniString(Section, QStringLiteral("LimitType"), QString());
        // There is no final else: an unknown or missing text leaves the limit the field was
        // created with, unlike the character type above.
        if (limit == QLatin1String("NoLimit"))
            f.LimitValidation = tlNoLimit;
        else if (limit == QLatin1String("ValueLimit"))
            f.LimitValidation = tlValueLimit;
        else if (limit == QLatin1String("LengthType"))
            f.LimitValidation = tlLengthLimit;
        f.MinCaract = ReadIniInteger(Section, QStringLiteral("NbrMinChar"), 0);
        f.MaxCaract = ReadIniInteger(Section, QStringLiteral("NbrMaxChar"), 0);
        f.MinValue = ReadIniString(Section, QStringLiteral("MinValue"), QString());
        f.MaxValue = ReadIniString(Section, QStringLiteral("MaxValue"), QString());
        f.KeepLastValue = ReadIniBool(Section, QStringLiteral("KeepLastValue"), false);
        f.IsMaxValue = ReadIniBool(Section, QStringLiteral("IsMaxValue"), false);
        f.IsMinValue = ReadIniBool(Section, QStringLiteral("IsMinValue"), false);
        f.IsMaxCaract = ReadIniBool(Section, QStringLiteral("IsMaxCaract"), false);
        f.IsMinCaract = ReadIniBool(Section, QStringLiteral("IsMinCaract"), false);
        const QString spaces = ReadIniString(Section, QStringLiteral("SpaceDeletion"), QString());
        // Anything but "Left" and "Right", also a missing key, means that no spaces are deleted.
        f.SpaceDeletion = spaces == QLatin1String("Left")    ? toLeft
                          : spaces == QLatin1String("Right") ? toRight
                                                             : toNone;
    });
}

// A damaged line count raises inside readLines before anything is appended, so the field stays in
// the list with no values from the file.
void TStorageIni::ReadValueListField(TField_Gen& Field, const QString& Section) {
    guarded("ReadValueListField", false,
            [&] { readLines(Section, fieldAs<TFieldInputValueList>(Field).List); });
}

void TStorageIni::ReadCustomField(TField_Gen& Field, const QString& Section) {
    guarded("ReadCustomField", false, [&] {
        auto& f = fieldAs<TFieldInputCustom>(Field);
        f.Mask = ReadIniString(Section, QStringLiteral("Mask"), QString());
        f.SpaceCaract = ReadIniString(Section, QStringLiteral("SpaceChar"), QString());
        f.LiteralCaract = ReadIniBool(Section, QStringLiteral("LiteralChar"), false);
    });
}

void TStorageIni::ReadDateField(TField_Gen& Field, const QString& Section) {
    guarded("ReadDateField", false, [&] {
        auto& f = fieldAs<TFieldDate>(Field);
        // The default is the field's own setting at creation, so a file without "Increment" does
        // not change it; ReadTimeField uses false instead.
        readIncrement(Section, f, f.IncrementSys,
                      {{QStringLiteral("Day"), TIncrementSystem::DayInc},
                       {QStringLiteral("Month"), TIncrementSystem::MonthInc},
                       {QStringLiteral("Year"), TIncrementSystem::YearInc}});
    });
}

void TStorageIni::ReadTimeField(TField_Gen& Field, const QString& Section) {
    guarded("ReadTimeField", false, [&] {
        // Only hours and minutes are accepted as units; any other text, also a missing one, gives
        // Unknown.
        readIncrement(Section, fieldAs<TFieldTime>(Field), false,
                      {{QStringLiteral("Hour"), TIncrementSystem::HourInc},
                       {QStringLiteral("Minute"), TIncrementSystem::MinutInc}});
    });
}

void TStorageIni::ReadRecordField(TField_Gen& Field, const QString& Section) {
    guarded("ReadRecordField", false, [&] {
        auto& f = fieldAs<TFieldRecord>(Field);
        for (const QString& key : kContextKeys) {
            // The decoded value still begins with the equals sign added when it was written, so
            // joining key and value below gives a complete "Key=Value" line. Keys that were not
            // stored add no line.
            const QString value = IniValueOfCoded(ReadIniString(Section, key, QString()));
            if (!value.isEmpty())
                f.Ctxt.append(key + value);
        }
    });
}

void TStorageIni::ReadCalculatedField(TField_Gen& Field, const QString& Section) {
    guarded("ReadCalculatedFiled", false,
            [&] { readLines(Section, fieldAs<TFieldCalculated>(Field).List); });
}

// Fills the counter before it is put around its field, so nothing here may rely on the decorated
// field. Keys are read in sequence, and a raise leaves the remaining ones at their values from
// creation.
void TStorageIni::ReadFolioField(TField_Gen& Field, const QString& Section) {
    guarded("ReadFolioField", false, [&] {
        auto& f = fieldAs<TFolioField>(Field);
        TFolioComplex& c = *f.Folio;
        const QString direction = ReadIniString(Section, QStringLiteral("FolioDirection"), {});
        c.Sens = direction == QLatin1String("Increment")   ? dIncrement
                 : direction == QLatin1String("Decrement") ? dDecrement
                                                           : dUnknown;
        const QString mode = ReadIniString(Section, QStringLiteral("FolioMode"), {});
        // As with the limit of a standard field, an unknown text leaves the mode as created.
        if (mode == QLatin1String("Manual"))
            f.FolioMode = mfManual;
        else if (mode == QLatin1String("Automatic"))
            f.FolioMode = mfAutomatic;
        const int32_t digits = ReadIniInteger(Section, QStringLiteral("NbOfDigits"), 0);
        // Checked before it is assigned, so a count that is too large does not reach the counting
        // rules. The raise also skips the keys below, the current value among them, while
        // direction and mode stay read.
        checkDigitCount(Section, digits);
        c.NbDigit = digits;
        c.ResetTo = ReadIniString(Section, QStringLiteral("ResetAt"), {});
        c.ResetAfter = ReadIniString(Section, QStringLiteral("ResetAfter"), {});
        f.CurrentValue = ReadIniString(Section, QStringLiteral("CurrentValue"), {});
        f.LenghtDtCMaxi = ReadIniInteger(Section, QStringLiteral("LenghtDtCMaxi"), 0);
        // There are two fallbacks: a missing key is looked up as "btAlphaOrNum", while a text that
        // is not in the list keeps the type set at creation. The limit type below works alike with
        // "flNo".
        c.BaseType = enumOf(
            basesTypesNames(),
            ReadIniString(Section, QStringLiteral("BaseType"), QStringLiteral("btAlphaOrNum")),
            c.BaseType);
        c.Base = ReadIniString(Section, QStringLiteral("Base"), {});
        c.StepBool = ReadIniBool(Section, QStringLiteral("StepBool"), false);
        // Goes through the setter rather than the member, unlike the other rules; a missing key
        // gives a step of "1".
        c.SetStep(ReadIniString(Section, QStringLiteral("Step"), QStringLiteral("1")));
        c.LimitType =
            enumOf(folioLimitNames(),
                   ReadIniString(Section, QStringLiteral("LimitType"), QStringLiteral("flNo")),
                   c.LimitType);
        c.UpValue = ReadIniString(Section, QStringLiteral("UpValue"), {});
        c.DownValue = ReadIniString(Section, QStringLiteral("DownValue"), {});
        c.CopyCount = ReadIniInteger(Section, QStringLiteral("CopyCount"), 0);
        c.NbrZero = ReadIniInteger(Section, QStringLiteral("NbrZero"), 0);
    });
}

void TStorageIni::ReadInterpretationField(TField_Gen& Field, const QString& Section) {
    guarded("ReadIntertedFIeld", false, [&] {
        auto& f = fieldAs<TInterpretationField>(Field);
        f.FileName = ReadIniBool(Section, QStringLiteral("FileName"), false);
        // An unknown text gives tiUnknown here and not the value from creation, which is what the
        // counter's enumerators fall back to.
        f.ValueInterpretation = enumOf(
            interpretationNames(),
            ReadIniString(Section, QStringLiteral("InterpType"), QStringLiteral("tiUnknown")),
            tiUnknown);
        f.CatalogRef = ReadIniBool(Section, QStringLiteral("CatalogRef"), false);
    });
}

} // namespace vantu::data
