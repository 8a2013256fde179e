// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "BrimfoldApp.h"

#include "BrimfoldFrm.h"
#include "Desktop.h"
#include "config.h"

// The version the build was made as, for what(1) and the package checks.
extern const char ProgramIdent[];
const char ProgramIdent[] = "@(#)" PROGRAM_NAME " " PROGRAM_VERSION;

IMPLEMENT_APP(BrimfoldFrmApp)

bool BrimfoldFrmApp::Initialize(int& count, wxChar** values)
{
    // The toolkit titles its own boxes with it.
    SetAppDisplayName(PROGRAM_NAME);
    return Desktop::StartToolkit([&] { return wxApp::Initialize(count, values); });
}

bool BrimfoldFrmApp::OnInit()
{
    BrimfoldFrm::ShowMain();
    return true;
}

int BrimfoldFrmApp::OnExit()
{
    return 0;
}
