// The splash screens: three logos, each fading in over one second, staying
// 1.2 seconds and fading out over one second, over the first backdrop; then
// the main menu. Any key skips the rest.
#include "LoadAssets.h"
#include "main.h"

int LogoID = 0;          // 0 first logo, 1 the developer's, 2 the game's; 3 or more: done
float Logo_Alpha = 0.0f; // 0 up to 1.6 and back; drawn as min(alpha, 1)
bool SwapAlphaAnim = false; // false fading in, true fading out

void ProgressSplashScreens(float DeltaT)
{
    if (!SwapAlphaAnim) {
        if (Logo_Alpha < 1.6f)
            Logo_Alpha += DeltaT;
        if (Logo_Alpha >= 1.6f) {
            Logo_Alpha = 1.6f;
            SwapAlphaAnim = true;
        }
    }
    if (SwapAlphaAnim) {
        if (Logo_Alpha > 0.0f)
            Logo_Alpha -= DeltaT;
        if (Logo_Alpha <= 0.0f) {
            Logo_Alpha = 0.0f;
            LogoID += 1;
            SwapAlphaAnim = false;
        }
    }
    if (hge->Input_GetKey() > 0)
        LogoID = 3;
    if (LogoID > 2)
        currentState = gsMenu;
}

void DrawSplashScreens()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    const float a = Logo_Alpha < 1.0f ? Logo_Alpha : 1.0f;
    const DWORD color = hgeColorRGB(1, 1, 1, a).GetHWColor();

    hgeSprite* logo = LogoID == 0 ? SQelLogo : LogoID == 1 ? SMyLogo : LogoID == 2 ? SGameLogo : nullptr;
    if (!logo)
        return;
    logo->SetColor(color);
    if (LogoID == 2)
        logo->RenderStretch(float(W / 2 - 320), float(H / 2 - 240), float(W / 2 + 320), float(H / 2 + 240));
    else
        logo->Render(float(W / 2 - 256), float(H / 2 - 256));
}
