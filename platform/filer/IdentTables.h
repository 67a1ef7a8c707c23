#pragma once

#include <QString>

#include <cstdint>

// Names that integer properties of the colour and font character-set types are stored under.
namespace vantu::filer {

bool ColorToIdent(int32_t color, QString& ident);
bool IdentToColor(const QString& ident, int32_t& color);
bool CharsetToIdent(int32_t charset, QString& ident);
bool IdentToCharset(const QString& ident, int32_t& charset);

} // namespace vantu::filer
