// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/types_and_numbers.h"
#include "runtime/cstring.h"
#include "seam/resource_module.h"

// Resources: the program hands its module over once, before anything is created.
void AfxSetResourceModule(const platform::ResourceModule& module);
const platform::ResourceModule* AfxGetResourceModule();
const platform::DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate);
const platform::DialogInitResource* AfxFindDialogInit(UINT nIDTemplate);
HICON AfxFindIcon(UINT nIDResource);
// FALSE and an empty string when the string table holds no such string.
BOOL AfxLoadString(UINT nID, CString& rString);
