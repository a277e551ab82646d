// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/types_and_numbers.h"
#include "runtime/object.h"

// Message maps: each class that handles messages has one static table, and a table names
// the table of its base. A message is looked up in the object's own table first, then in
// each base's table in turn; the first matching entry wins. A command entry matches one
// control id and notification code (0 for a button click, a menu or a keyboard command).
class CCmdTarget;
class CWnd;

enum class AfxMsgKind : std::uint8_t { End, Command, SysCommand, Destroy, Paint, QueryDragIcon, CommandHelp };

struct AFX_MSGMAP_ENTRY {
    AfxMsgKind kind = AfxMsgKind::End;
    int id = 0;
    int code = 0;
    // Exactly one handler is set, the one of the entry's kind.
    void (CCmdTarget::*pfnCommand)() = nullptr;          // Command, Destroy, Paint
    void (CWnd::*pfnSysCommand)(UINT, LPARAM) = nullptr; // SysCommand
    HCURSOR (CWnd::*pfnQueryDragIcon)() = nullptr;       // QueryDragIcon
    DWORD (CWnd::*pfnCommandHelp)() = nullptr;           // CommandHelp: the help context or 0
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null at the root
    const AFX_MSGMAP_ENTRY* lpEntries;    // ends with an End entry
};

// The root of everything that receives commands.
class CCmdTarget : public CObject {
public:
    // Runs the handler of command (id, code) if a map holds one; FALSE when none does.
    BOOL OnCmdMsg(int id, int code);
    // Whether a map holds a handler for command (id, code), without running it.
    BOOL HasCommandHandler(int id, int code) const;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    const AFX_MSGMAP_ENTRY* FindMessageEntry(AfxMsgKind kind, int id = 0, int code = 0) const;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
public:                                                                                                                \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;                                                                  \
                                                                                                                       \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {}                                                                                                                 \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                                         \
    return &map;                                                                                                       \
    }

#define ON_COMMAND(nID, memberFxn)                                                                                     \
    {.kind = AfxMsgKind::Command,                                                                                      \
     .id = (nID),                                                                                                      \
     .code = 0,                                                                                                        \
     .pfnCommand = static_cast<void (CCmdTarget::*)()>(&memberFxn)},
#define ON_CONTROL(nCode, nID, memberFxn)                                                                              \
    {.kind = AfxMsgKind::Command,                                                                                      \
     .id = (nID),                                                                                                      \
     .code = (nCode),                                                                                                  \
     .pfnCommand = static_cast<void (CCmdTarget::*)()>(&memberFxn)},
#define ON_CBN_SELCHANGE(nID, memberFxn) ON_CONTROL(CBN_SELCHANGE, nID, memberFxn)
#define ON_EN_CHANGE(nID, memberFxn) ON_CONTROL(EN_CHANGE, nID, memberFxn)
#define ON_WM_SYSCOMMAND()                                                                                             \
    {.kind = AfxMsgKind::SysCommand,                                                                                   \
     .pfnSysCommand = static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand)},
#define ON_WM_DESTROY()                                                                                                \
    {.kind = AfxMsgKind::Destroy, .pfnCommand = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnDestroy)},
#define ON_WM_PAINT()                                                                                                  \
    {.kind = AfxMsgKind::Paint, .pfnCommand = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnPaint)},
#define ON_WM_QUERYDRAGICON()                                                                                          \
    {.kind = AfxMsgKind::QueryDragIcon,                                                                                \
     .pfnQueryDragIcon = static_cast<HCURSOR (CWnd::*)()>(&ThisClass::OnQueryDragIcon)},
#define ON_COMMANDHELP(memberFxn)                                                                                      \
    {.kind = AfxMsgKind::CommandHelp, .pfnCommandHelp = static_cast<DWORD (CWnd::*)()>(&memberFxn)},
