#pragma once

#include "platform/com/ComPtr.h"
#include "tablestore/ITablestore_It.h"

#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

// The database layer as the data-entry form uses it. Every call of the form reaches the layer
// here, so the form follows the layer's interface in one place.
namespace vantu::formulary {

class TFormTablestore {
public:
    explicit TFormTablestore(ComPtr<ITablestore_It> Layer) : m_layer(std::move(Layer)) {}

    // The layer's codes 0 and 8 tell success; any other a failure.
    static bool Succeeded(std::uint8_t Code) { return Code == 0 || Code == 8; }

    ITablestore_It* Layer() const { return m_layer.get(); }
    void SetLayer(ComPtr<ITablestore_It> Layer) { m_layer = std::move(Layer); }

    // Creates the answer of the described record source (Kind 1 a table, 3 a query); Params
    // receives what the data module opens it with.
    std::uint8_t InitAnswer(std::uint8_t Kind, const QStringList& Description, WId Window,
                            QStringList& Params);
    // Kind 1 the table's order ("IndexName=Primary"), 2 an index and its values, the values
    // bound by the layer; 3 a filter ("FilterName=").
    std::uint8_t SetParamters(std::uint8_t Kind, const QStringList& Params);
    void FreeAnswer();
    void GetFiltersList(QStringList& Names);
    void GetIndexList(QStringList& Names);
    std::uint8_t GetIndexFieldNames(const QString& Index, QStringList& Fields);
    QString GetDefaultFilter();
    // The filter the criteria grid shows is the current one.
    void ShowFilter(const QString& Name) { m_filter = Name; }
    const QString& CurrentFilter() const { return m_filter; }
    // Narrows the answer to the current filter, which the layer applies with its criteria'
    // values bound; false when the layer refused it.
    bool ApplyFilter();
    void UnFilter();
    void SetCriterValue(int Index, const QString& Value);

private:
    ComPtr<ITablestore_It> m_layer;
    QString m_filter;
};

} // namespace vantu::formulary
