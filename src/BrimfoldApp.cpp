#include "BrimfoldApp.h"

#include "BrimfoldFrm.h"

IMPLEMENT_APP(BrimfoldFrmApp)

bool BrimfoldFrmApp::OnInit()
{
    BrimfoldFrm* frame = new BrimfoldFrm(nullptr, 1, "Brimfold", wxDefaultPosition,
                                         wxDefaultSize,
                                         wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX);
    SetTopWindow(frame);
    frame->Show(true);
    return true;
}

int BrimfoldFrmApp::OnExit()
{
    return 0;
}
