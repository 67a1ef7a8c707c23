/*
 * Keeps the fields picked for variables, per dataset, and turns them into variable records. A
 * TFieldSelectState covers one showing: Prepare splits the dataset's fields into free and chosen
 * ones, the moves shift names between the two, and its Store hands the result to a TFieldChoices,
 * whose four lists carry over to the next showing. CreateVariables walks those lists and asks the
 * data library for a record per field. Prepare comes before the moves and Store, because it sets
 * the dataset and kind they work on.
 */
#include "tablestore/connection/STFieldSelect.h"

#include "data/IData_IT.h"

#include <algorithm>

namespace vantu::tablestore {

namespace {

// The caption comparison is case-sensitive. The empty test stands first because first() needs at
// least one string.
void removeDataset(std::vector<QStringList>& List, const QString& Dataset) {
    List.erase(std::remove_if(List.begin(), List.end(),
                              [&](const QStringList& Entry) {
                                  return !Entry.isEmpty() && Entry.first() == Dataset;
                              }),
               List.end());
}

// Sorting comes first since std::unique only drops equal neighbours. Rows {3, 1, 3, 9} with a
// Count of 4 become {1, 3}. The moves rely on the result being ascending and free of duplicates
// when they remove from the back.
std::vector<int> sortedRows(std::vector<int> Rows, int Count) {
    std::sort(Rows.begin(), Rows.end());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    Rows.erase(std::remove_if(Rows.begin(), Rows.end(),
                              [Count](int Row) { return Row < 0 || Row >= Count; }),
               Rows.end());
    return Rows;
}

} // namespace

std::vector<TChosenField> TFieldChoices::Remembered(const QString& Dataset) const {
    std::vector<TChosenField> chosen;
    // Position 0 of an entry is the caption, so fields are read from 1. The scope is not stored in
    // the entry: it follows from the list the entry is in, hence the icon passed along.
    const auto take = [&](const std::vector<QStringList>& List, int Icon) {
        for (const QStringList& entry : List)
            if (!entry.isEmpty() && entry.first() == Dataset)
                for (qsizetype i = 1; i < entry.size(); ++i)
                    chosen.push_back({entry[i], Icon});
    };
    take(PublicTableFields, ImgPublicField);
    take(PrivateTableFields, ImgPrivateField);
    take(PublicQueryFields, ImgPublicField);
    take(PrivateQueryFields, ImgPrivateField);
    return chosen;
}

void TFieldChoices::Store(const QString& Dataset, std::uint8_t DatasetKind,
                          const std::vector<TChosenField>& Chosen) {
    // The old entries leave all four lists, whatever the kind, so an empty choice simply forgets
    // the dataset.
    for (auto* list :
         {&PublicTableFields, &PrivateTableFields, &PublicQueryFields, &PrivateQueryFields})
        removeDataset(*list, Dataset);
    if (Chosen.empty())
        return;
    QStringList publicEntry{Dataset};
    QStringList privateEntry{Dataset};
    // Any icon other than the public one counts as private.
    for (const TChosenField& field : Chosen)
        (field.Icon == ImgPublicField ? publicEntry : privateEntry) << field.Name;
    const bool query = DatasetKind == 3;
    // The caption is already in the entry, so a size above 1 means at least one field was added.
    if (publicEntry.size() > 1)
        (query ? PublicQueryFields : PublicTableFields).push_back(publicEntry);
    if (privateEntry.size() > 1)
        (query ? PrivateQueryFields : PrivateTableFields).push_back(privateEntry);
}

bool TFieldChoices::Empty() const {
    return PublicTableFields.empty() && PrivateTableFields.empty() && PublicQueryFields.empty() &&
           PrivateQueryFields.empty();
}

void TFieldSelectState::Prepare(const QString& Dataset, std::uint8_t Kind,
                                const QStringList& DatasetFields, const TFieldChoices& Choices) {
    ActiveDataset = Dataset;
    DatasetKind = Kind;
    Fields = DatasetFields;
    Chosen.clear();
    // Each remembered field leaves Fields as it enters Chosen. With fields A, B, C and remembered
    // B, X, Fields ends as A, C and Chosen as B.
    for (const TChosenField& field : Choices.Remembered(Dataset)) {
        const qsizetype at = Fields.indexOf(field.Name);
        if (at < 0)
            continue; // the dataset no longer has it
        Fields.removeAt(at);
        Chosen.push_back(field);
    }
}

void TFieldSelectState::MoveDown(const std::vector<int>& Rows, bool All, int Icon) {
    std::vector<int> rows;
    if (All)
        for (int i = 0; i < Fields.size(); ++i)
            rows.push_back(i);
    else
        rows = sortedRows(Rows, static_cast<int>(Fields.size()));
    // Copies while the row numbers still fit, then removes from the highest row down so the lower
    // ones stay valid. Rows 0 and 2 of A, B, C, D give A, C; removing 2, then 0, leaves B, D.
    for (int row : rows)
        Chosen.push_back({Fields[row], Icon});
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        Fields.removeAt(*it);
}

void TFieldSelectState::MoveUp(const std::vector<int>& Rows, bool All) {
    std::vector<int> rows;
    if (All)
        for (int i = 0; i < static_cast<int>(Chosen.size()); ++i)
            rows.push_back(i);
    else
        rows = sortedRows(Rows, static_cast<int>(Chosen.size()));
    // Only the name goes back: the scope is lost, and the field does not return to its former
    // place in the dataset's order.
    for (int row : rows)
        Fields << Chosen[row].Name;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        Chosen.erase(Chosen.begin() + *it);
}

void TFieldSelectState::Store(TFieldChoices& Choices) const {
    Choices.Store(ActiveDataset, DatasetKind, Chosen);
}

int CreateVariables(const QString& SourceName, const TFieldChoices& Choices, IData_IT& Data) {
    int created = 0;
    const auto create = [&](const std::vector<QStringList>& List, bool Query, std::uint8_t Scope) {
        for (const QStringList& entry : List)
            for (qsizetype i = 1; i < entry.size(); ++i) {
                const QStringList description{
                    QStringLiteral("SourceName=") + SourceName,
                    (Query ? QStringLiteral("QueryName=") : QStringLiteral("LTableName=")) +
                        entry.first(),
                    QStringLiteral("FieldName=") + entry[i]};
                // Starts at failure, so only a call that sets the status to 0 is counted.
                std::uint8_t status = 1;
                QString name;
                Data.CreateRecordField(status, description, name, Scope);
                created += status == 0;
            }
    };
    create(Choices.PublicTableFields, false, 1);
    create(Choices.PrivateTableFields, false, 2);
    create(Choices.PublicQueryFields, true, 1);
    create(Choices.PrivateQueryFields, true, 2);
    return created;
}

} // namespace vantu::tablestore
