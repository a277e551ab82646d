// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/resource_lookup.h"

#include "framework/afx_state.h"

#include <span>

// Keeps the program's resource module in the shared state and looks up its resources by id. The
// module is held by address, so it must outlive its use. The finders share FindResource, which
// takes the table and its id field as member pointers, and they return pointers into the module's
// tables. Without a module each lookup finds nothing.
void AfxSetResourceModule(const platform::ResourceModule& module) { AfxGetState().resources = &module; }

const platform::ResourceModule* AfxGetResourceModule() { return AfxGetState().resources; }

namespace {

// The resource with this id in one of the module's tables, or null.
template <class Resource, class Id>
const Resource* FindResource(std::span<const Resource> platform::ResourceModule::*table, Id Resource::*key, UINT id)
{
    const platform::ResourceModule* module = AfxGetResourceModule();
    if (!module)
        return nullptr;
    // A linear search: with duplicate ids the first entry wins.
    for (const Resource& resource : module->*table)
        if (static_cast<UINT>(resource.*key) == id)
            return &resource;
    return nullptr;
}

} // namespace

const platform::DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate)
{
    return FindResource(&platform::ResourceModule::dialogs, &platform::DialogTemplate::id, nIDTemplate);
}

const platform::DialogInitResource* AfxFindDialogInit(UINT nIDTemplate)
{
    return FindResource(&platform::ResourceModule::dialogInits, &platform::DialogInitResource::dialogId, nIDTemplate);
}

HICON AfxFindIcon(UINT nIDResource)
{
    return FindResource(&platform::ResourceModule::icons, &platform::IconResource::id, nIDResource);
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    // Emptied first so that a failed lookup leaves no old text; AfxMessageBox relies on this, as
    // it ignores the result.
    rString.Empty();
    const platform::StringResource* string =
        FindResource(&platform::ResourceModule::strings, &platform::StringResource::id, nID);
    if (!string)
        return FALSE;
    rString = string->text;
    return TRUE;
}
