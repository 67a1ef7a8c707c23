#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vantu {
class IData_IT;
}

namespace vantu::tablestore {

// The scope icons of the chosen fields.
inline constexpr int ImgPublicField = 208;
inline constexpr int ImgPrivateField = 209;

// A chosen field and the icon of its scope.
struct TChosenField {
    QString Name;
    int Icon = ImgPrivateField;
    bool operator==(const TChosenField&) const = default;
};

// The fields chosen for variables over the explorer's life: per list, one entry per dataset,
// the dataset's caption first, then its chosen fields in the order they were listed.
class TFieldChoices {
public:
    std::vector<QStringList> PublicTableFields;
    std::vector<QStringList> PrivateTableFields;
    std::vector<QStringList> PublicQueryFields;
    std::vector<QStringList> PrivateQueryFields;

    // The earlier choices of a dataset, public tables, private tables, public queries, private
    // queries in turn.
    std::vector<TChosenField> Remembered(const QString& Dataset) const;
    // Replaces the dataset's entries by the chosen fields: one entry per scope that has a
    // field, in the table lists for DatasetKind 1 and the query lists for 3.
    void Store(const QString& Dataset, std::uint8_t DatasetKind,
               const std::vector<TChosenField>& Chosen);
    bool Empty() const;
};

// What the chooser's window shows: the fields still to choose and those chosen, with the
// moves between them. Widget-free, so the moves are driven by tests without a screen.
class TFieldSelectState {
public:
    QString ActiveDataset;
    std::uint8_t DatasetKind = 1;
    QStringList Fields;
    std::vector<TChosenField> Chosen;

    // A new showing: the dataset's fields, less those its earlier choices hold, which are
    // chosen again with their scopes. A remembered field the dataset lost is dropped.
    void Prepare(const QString& Dataset, std::uint8_t Kind, const QStringList& DatasetFields,
                 const TFieldChoices& Choices);
    // Moves the fields at the given rows (all of them when Rows is empty and All is set) to the
    // chosen ones with the scope's icon, in list order.
    void MoveDown(const std::vector<int>& Rows, bool All, int Icon);
    // Moves the chosen fields at the given rows (or all) back to the end of the field list.
    void MoveUp(const std::vector<int>& Rows, bool All);
    // OK: the choices of the dataset replaced.
    void Store(TFieldChoices& Choices) const;
};

// Creates a variable for every chosen field through the variable data library: public lists in
// scope 1, private ones in scope 2, tables before queries. Answers how many were created.
int CreateVariables(const QString& SourceName, const TFieldChoices& Choices, IData_IT& Data);

} // namespace vantu::tablestore
