// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "catalog/catalogue_line.h"

CatalogueNameFault NameFaultOf(std::string_view name)
{
    if (name.empty())
        return CatalogueNameFault::Empty;
    if (name.find(',') != std::string_view::npos)
        return CatalogueNameFault::Comma;
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return CatalogueNameFault::LineEnd;
    if (name.find('\x1a') != std::string_view::npos)
        return CatalogueNameFault::CtrlZ;
    if (name.find('\0') != std::string_view::npos)
        return CatalogueNameFault::Nul;
    // The blanks the loader drops before a line's text; a CR was refused above.
    if (std::string_view(" \t\v\f").find(name.front()) != std::string_view::npos)
        return CatalogueNameFault::LeadingBlank;
    if (name.front() == '#')
        return CatalogueNameFault::Comment;
    if (name.starts_with(kUtf8ByteOrderMark))
        return CatalogueNameFault::ByteOrderMark;
    return CatalogueNameFault::None;
}
