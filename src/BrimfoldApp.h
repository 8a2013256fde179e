// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The application object: opens the main frame.

#ifndef BRIMFOLD_APP_H
#define BRIMFOLD_APP_H

#include <wx/app.h>

class BrimfoldFrmApp : public wxApp
{
public:
    bool Initialize(int& count, wxChar** values) override;
    bool OnInit() override;
    int OnExit() override;
};

#endif
