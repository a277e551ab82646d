// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/message_map.h"

// Finds and runs command handlers by walking message maps from an object's own class towards its
// bases. FindMessageEntry searches, OnCmdMsg calls what it finds and HasCommandHandler only asks.
// The map here is the root: it has no base, which ends the walk.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(AfxMsgKind kind, int id, int code) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->kind != AfxMsgKind::End; ++entry) {
            if (entry->kind != kind)
                continue;
            // Only commands compare id and code; for other kinds the first entry wins, a derived
            // class's before its base's.
            if (kind != AfxMsgKind::Command || (entry->id == id && entry->code == code))
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(int id, int code)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(AfxMsgKind::Command, id, code);
    if (!entry)
        return FALSE;
    (this->*entry->pfnCommand)();
    return TRUE;
}

BOOL CCmdTarget::HasCommandHandler(int id, int code) const
{
    return FindMessageEntry(AfxMsgKind::Command, id, code) != nullptr;
}
