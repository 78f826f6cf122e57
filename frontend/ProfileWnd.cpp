// The profile window: a 512 by 512 panel that slides up over the main menu
// with the player rows, a one-line name entry and the New, Delete, Select and
// Cancel buttons. It only takes input and draws; the profile store carries
// out every change of the player set.
#include "MainMenu.h"

#include "LoadAssets.h"

#include <cstring>

// ProgressProfiles slides the panel, turns mouse and keyboard state into actions and stores the
// button rectangles; DrawProfiles paints from that stored state. InitProfileWnd must run before
// both, because it places the window and loads its texts. A typed name travels through TypeKey to
// CreateProfile and a chosen row through ButtonAction to SelectProfile, while a deletion waits in
// AskedDeletion until the question is answered. LKStateL and LKStateR carry the mouse buttons from
// one pass to the next, so that presses and releases can be told apart.
Btn PBtns[4];
float WndPX = 0, WndPY = 0, WndTargetPY = 0;
bool IsProfileActive = false;
bool WasPrActive = false;
hgeStringTable* ProfileStrings = nullptr;
const char* WndPTitle = "";
const char* WndITitle = "";
bool AskedDeletion = false;
bool Typing = false;
int TypeID = 0;
char m_Text[MaxProfileNameLength + 1] = {0};
int m_Pos = 0;
bool ShowBlinkCur = false;
float BlinkCurDelay = 0;
bool LKStateL = false, LKStateR = false;

namespace {

// Pixel limit for a name in fnt_Med, applied on top of the character limit.
const float MaxNameWidth = 200.0f;
const DWORD DarkTint = hgeColorRGB(0.25f, 0.25f, 0.25f, 1).GetHWColor();
const DWORD RowSelected = hgeColorRGB(0.84f, 0.62f, 0.33f, 0.4f).GetHWColor();
const DWORD RowPointed = hgeColorRGB(0.84f, 0.62f, 0.33f, 0.9f).GetHWColor();

// The index order is shared by PBtns, the two offset tables and the cases of ButtonAction; change
// them together.
const char* const ButtonKeys[4] = {"New", "Delete", "Select", "Cancel"};
// Button offsets inside the window.
const float ButtonX[4] = {48, 264, 48, 264};
const float ButtonY[4] = {352, 352, 410, 410};

float RowY(int n) { return 110.0f + 40.0f * float(n); }

// Without the font the width is 0, so TypeKey's pixel limit never triggers and the 63-character
// limit alone applies.
float NameWidth(const char* text) { return fnt_Med ? fnt_Med->GetStringWidth(text) : 0.0f; }

// The lowest free slot, or -1 when all five are used.
int LowestFreeSlot()
{
    for (int n = 0; n < MaxProfiles; n++)
        if (!Profiles[n].HasProfile)
            return n;
    return -1;
}

// Drops an unfinished entry along with the window, so it does not reopen in typing mode.
void CloseWindow()
{
    Typing = false;
    HideProfiles();
    MState = PrevState;
}

void ButtonAction(int i)
{
    switch (i) {
    case 0: {
        // With all five slots used there is nothing to type a name into.
        const int slot = LowestFreeSlot();
        if (slot >= 0) {
            Typing = true;
            TypeID = slot;
        }
        break;
    }
    case 1:
        // The deletion does not happen here: ProgressProfiles picks up the answer in a later pass.
        ActivateDecision(LngText(ProfileStrings, "Delete_Question"), LngText(ProfileStrings, "D_Yes"),
                         LngText(ProfileStrings, "D_No"));
        AskedDeletion = true;
        // The button loop is skipped while the question is open, so a hover left set here would
        // stay lit until it closes.
        PBtns[1].PointedAt = false;
        break;
    case 2:
        // On a free slot SelectProfile changes nothing, yet the window still closes.
        SelectProfile(SelectedAProfile);
        CloseWindow();
        break;
    case 3: CloseWindow(); break;
    default: break;
    }
}

// One key of the name entry.
void TypeKey(int key, int chr)
{
    const int len = int(strlen(m_Text));
    switch (key) {
    case HGEK_ESCAPE: Typing = false; return;
    case HGEK_ENTER:
        // A refused name leaves the entry open with its text, ready to be corrected.
        if (CreateProfile(TypeID, m_Text))
            Typing = false;
        return;
    case HGEK_LEFT:
        if (m_Pos > 0)
            m_Pos--;
        return;
    case HGEK_RIGHT:
        if (m_Pos < len)
            m_Pos++;
        return;
    case HGEK_DELETE:
        // The count takes in the terminator: in "Anna" with the cursor at 1, three bytes ("na" and
        // the zero) move down, giving "Ana".
        if (m_Pos < len)
            memmove(m_Text + m_Pos, m_Text + m_Pos + 1, size_t(len - m_Pos));
        return;
    case HGEK_BACKSPACE:
        if (m_Pos > 0) {
            memmove(m_Text + m_Pos - 1, m_Text + m_Pos, size_t(len - m_Pos + 1));
            m_Pos--;
        }
        return;
    default: break;
    }
    const bool allowed = (chr >= '0' && chr <= '9') || (chr >= 'A' && chr <= 'Z') || (chr >= 'a' && chr <= 'z');
    if (!allowed || len >= MaxProfileNameLength)
        return;
    // The width is known only once the character is in place, so a copy is kept to undo an
    // insertion that makes the name too wide.
    char before[sizeof m_Text];
    memcpy(before, m_Text, sizeof m_Text);
    // Opens a gap and takes the terminator along: "Ann" with the cursor at 1 and "b" typed becomes
    // "Abnn", cursor at 2. The length check above keeps the moved zero inside the buffer.
    memmove(m_Text + m_Pos + 1, m_Text + m_Pos, size_t(len - m_Pos + 1));
    m_Text[m_Pos] = char(chr);
    if (NameWidth(m_Text) > MaxNameWidth)
        memcpy(m_Text, before, sizeof m_Text);
    else
        m_Pos++;
}

// The face sprites are shared by all the buttons and keep their colour, so they are reset to white
// before any darkening. The pressed face is never darkened.
void TintButtons(bool dark)
{
    const ThemeParts earth = ThemePartsOf(3);
    for (hgeSprite* s : {earth.BtnIdle, earth.BtnHover, earth.BtnPressed})
        if (s)
            s->SetColor(0xFFFFFFFF);
    if (dark)
        for (hgeSprite* s : {earth.BtnIdle, earth.BtnHover})
            if (s)
                s->SetColor(DarkTint);
}

void StretchQuad(hgeSprite* s, DWORD color, float x1, float y1, float x2, float y2)
{
    if (!s)
        return;
    s->SetColor(color);
    s->RenderStretch(x1, y1, x2, y2);
}

} // namespace

void InitProfileWnd()
{
    const int W = hge->System_GetState(HGE_SCREENWIDTH);
    const int H = hge->System_GetState(HGE_SCREENHEIGHT);
    // Parked just below the screen, with the target centred: at 1024 by 768 the window starts at y
    // 768 and rests at 256, 128.
    WndPY = float(H);
    WndPX = float(W / 2 - 256);
    WndTargetPY = float(H / 2 - 256);
    WasPrActive = IsProfileActive = AskedDeletion = false;
    delete ProfileStrings;
    ProfileStrings = new hgeStringTable(LngTablePath("Lng_Profile.lng").c_str());
    for (Btn& b : PBtns) {
        b = Btn();
        b.Width = 200;
        b.Height = 55;
    }
    // Must follow the loop, which resets the buttons, and the loading of the new string table.
    UpdateCachedProfileTexts();
}

void UpdateCachedProfileTexts()
{
    for (int i = 0; i < 4; i++)
        PBtns[i].BtnTxt = LngText(ProfileStrings, ButtonKeys[i]);
    WndPTitle = LngText(ProfileStrings, "Players");
    WndITitle = LngText(ProfileStrings, "Type_Instruct");
}

void DisplayProfiles() { WasPrActive = IsProfileActive = true; }

// WasPrActive stays set, so SlideWindow can still carry the window back down.
void HideProfiles() { IsProfileActive = false; }

void ProgressProfiles(float DeltaT)
{
    SlideWindow(WndPY, WndTargetPY, IsProfileActive, WasPrActive, DeltaT);

    // SelectedAProfile cannot change while the question is open, since the return below comes
    // before the row loop; the row deleted is the one that was highlighted when Delete was
    // clicked.
    if (AskedDeletion) {
        if (Chosen_Yes) {
            DeleteProfile(SelectedAProfile);
            AskedDeletion = false;
            DeactivateDecision();
        } else if (Chosen_No) {
            AskedDeletion = false;
            DeactivateDecision();
        }
    }
    if (AskedDeletion)
        return;

    float mx, my;
    GetHitTestPoint(mx, my);
    const bool left = hge->Input_GetKeyState(HGEK_LBUTTON);
    const bool right = hge->Input_GetKeyState(HGEK_RBUTTON);
    const bool released = (LKStateL && !left) || (LKStateR && !right);
    const bool pressed = (!LKStateL && left) || (!LKStateR && right);

    for (int i = 0; i < 4; i++) {
        Btn& b = PBtns[i];
        // With no player only New responds, so Cancel cannot close the window before a player
        // exists. The test uses the rectangle stored by an earlier pass; the new position is
        // stored after it.
        b.PointedAt = (i == 0 || !NoProfileAtAll) && PointInside(mx, my, b.x, b.y, b.Width, b.Height);
        if (b.PointedAt && released)
            ButtonAction(i);
        b.x = WndPX + ButtonX[i];
        b.y = WndPY + ButtonY[i];
    }

    for (int n = 0; n < MaxProfiles; n++) {
        Profiles[n].PointedAt = PointInside(mx, my, WndPX + 64, WndPY + RowY(n), 384, 36);
        // Rows react to the press, buttons to the release. Free rows cannot be selected.
        if (Profiles[n].PointedAt && Profiles[n].HasProfile && pressed)
            SelectedAProfile = n;
    }

    if (BlinkCurDelay >= 0)
        BlinkCurDelay -= DeltaT;
    if (BlinkCurDelay <= 0) {
        BlinkCurDelay = 0.5f;
        ShowBlinkCur = !ShowBlinkCur;
    }

    const int key = hge->Input_GetKey();
    // In the pass whose mouse release opens the entry, the previous button state is still set, so
    // a key arriving with that click is not typed.
    if (Typing && key != 0 && !left && !right && !LKStateL && !LKStateR)
        TypeKey(key, hge->Input_GetChar());

    // Stored last, because the edge tests and the typing check above need the previous values.
    LKStateL = left;
    LKStateR = right;
}

void DrawProfiles()
{
    const float X = WndPX, Y = WndPY;
    if (hgeSprite* wnd = ThemePartsOf(3).GenericWnd) {
        wnd->SetColor(0xFFFFFFFF);
        wnd->Render(X, Y);
    }
    StretchQuad(SprLine, 0xFFFFFFFF, X + 12, Y + 320, X + 492, Y + 352);
    StretchQuad(SprLine, 0xFFFFFFFF, X + 12, Y + 72, X + 492, Y + 104);

    const bool mouseDown = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    for (int i = 0; i < 4; i++) {
        // Tinted again before each button because the faces are shared; the dark ones are those
        // ProgressProfiles ignores when there is no player.
        TintButtons(NoProfileAtAll && i > 0);
        DrawEarthButton(PBtns[i], 1, mouseDown);
    }
    // Leaves the shared faces white for whatever draws them next.
    TintButtons(false);

    if (fnt_Med)
        fnt_Med->SetColor(EarthCaptionColor(true, 1));
    if (fnt_Sm)
        fnt_Sm->SetColor(EarthCaptionColor(true, 1));
    hgeFont* titleFont = Typing ? fnt_Sm : fnt_Med;
    if (titleFont)
        titleFont->Render(X + 256, Y + 36, HGETEXT_CENTER, Typing ? WndITitle : WndPTitle);

    for (int n = 0; n < MaxProfiles; n++) {
        // Free slots are skipped, which also keeps the row being typed into clear of a stored
        // name.
        if (!Profiles[n].HasProfile)
            continue;
        if (n == SelectedAProfile)
            StretchQuad(SprSelectionSquare, RowSelected, X + 64, Y + RowY(n), X + 448, Y + RowY(n) + 36);
        if (Profiles[n].PointedAt)
            StretchQuad(SprSelectionSquare, RowPointed, X + 64, Y + RowY(n), X + 448, Y + RowY(n) + 36);
        if (fnt_Med) {
            fnt_Med->SetColor(0xFFFFFFFF);
            fnt_Med->Render(X + 64, Y + RowY(n), HGETEXT_LEFT, Profiles[n].ProfileName.c_str());
        }
    }

    // The open entry: the typed text, and the blinking cursor behind the
    // first m_Pos characters (drawn also while nothing is typed yet).
    if (Typing) {
        if (fnt_Med) {
            fnt_Med->SetColor(0xFFFFFFFF);
            fnt_Med->Render(X + 64, Y + RowY(TypeID), HGETEXT_LEFT, m_Text);
        }
        if (ShowBlinkCur) {
            // The copy is cut at the cursor to measure the text before it, leaving m_Text whole.
            char head[sizeof m_Text];
            memcpy(head, m_Text, sizeof m_Text);
            head[m_Pos] = '\0';
            const float c = X + 66 + NameWidth(head);
            // Two pixels below the row's top: for slot 1 the text starts at Y + 150 and the cursor
            // runs from Y + 152 to Y + 180.
            const float top = Y + 112 + 40.0f * float(TypeID), bottom = Y + 140 + 40.0f * float(TypeID);
            hge->Gfx_RenderLine(c, top, c, bottom, 0xFFFFFFFF, 0.5f);
            hge->Gfx_RenderLine(c + 1, top, c + 1, bottom, 0xFFFFFFFF, 0.5f);
        }
    }
}
