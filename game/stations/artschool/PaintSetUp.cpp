/*
 * Runs the colouring screen: it picks brush, colour and drawing for the paint engine, handles undo
 * and the shared dialog, reports the station as finished and writes the picture to a PNG. Button
 * and slider handlers change the chosen family, size or shade, and the set-up methods then push
 * that state into the engine. Start has to run first, since it gathers the brush families and sets
 * the starting colour and filter mode that the others use. Changing a drawing and undoing are
 * sequences that cover the screen with the loading object while they work. Missing scene objects
 * are logged and the step is skipped.
 */
#include "game/stations/artschool/PaintSetUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/stations/artschool/PaintUtils.h"
#include "game/stations/artschool/SubMenusController.h"

namespace game {

using daubwork::Color32;
using daubwork::DrawMode;
using daubwork::FilterMode;
using daubwork::TextureHandle;
using engine::GameObject;
using engine::Log;

namespace {
constexpr const char* kShadesPath = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades";
constexpr const char* kDialogHeader = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kDialogYes = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes";
constexpr Color32 kPaper{245, 236, 227, 255};

// Looked up by path at each use, not cached; null is logged here, so callers only need to test the
// result.
SubMenusController* SubMenus(engine::World& world) {
    GameObject* o = world.Find("Canvas/SubMenus");
    SubMenusController* menus = o ? o->GetComponent<SubMenusController>() : nullptr;
    if (!menus) Log::Warning("No SubMenusController on \"Canvas/SubMenus\"");
    return menus;
}

MenuManager* CanvasMenu(engine::World& world) {
    GameObject* o = world.Find("Canvas");
    MenuManager* menu = o ? o->GetComponent<MenuManager>() : nullptr;
    if (!menu) Log::Warning("No MenuManager on \"Canvas\"");
    return menu;
}

// Pads to two digits, 7 to "07", so that the saved picture names sort in time order.
std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Straight-alpha "over" of one pixel onto an opaque one.
void Blend(std::uint8_t* dst, Color32 src) {
    if (src.a == 0) return;
    const int a = src.a;
    // The products are summed as int, since a byte would overflow, and divided with truncation:
    // source 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150. At alpha 255 the source
    // value comes out unchanged.
    dst[0] = std::uint8_t((src.r * a + dst[0] * (255 - a)) / 255);
    dst[1] = std::uint8_t((src.g * a + dst[1] * (255 - a)) / 255);
    dst[2] = std::uint8_t((src.b * a + dst[2] * (255 - a)) / 255);
    dst[3] = 255;
}
}  // namespace

// Logs a missing engine for the tool methods. ComposePicture and SavePicture read paintEngine
// directly, as they report the failure in their own way.
daubwork::Daubwork* PaintSetUp::Engine() const {
    if (!paintEngine) Log::Warning("PaintSetUp: no paint engine");
    return paintEngine.get();
}

// Doubles as the busy flag that keeps a second undo from starting; without a loading object it is
// always false.
bool PaintSetUp::LoadingShown() const { return loading && loading->activeSelf(); }

void PaintSetUp::ShowLoading(bool on) {
    if (loading) loading->SetActive(on);
}

// --- start-up ---------------------------------------------------------------------------------

void PaintSetUp::Start() {
    bmps = {bmp1, bmp2, bmp3, bmp4, bmp5, bmp6, bmp7, bmp8, bmp9, bmp10};
    bmpsIndex = 0;
    // The slider's value is cut to a whole number; a missing slider means size 0.
    bmpIndex = brushSize ? int(brushSize->value()) : 0;
    if (bmpIndex < 0 || bmpIndex >= kSizes) {
        Log::Warning("PaintSetUp: brush size " + std::to_string(bmpIndex) + " is out of range; using 0");
        bmpIndex = 0;
    }
    // Sprites lie in the opposite order to the slider: size 0 takes sprite kSizes - 1 and the
    // largest size takes sprite 0. UpdateBrushSize uses the same rule, so the two have to change
    // together.
    if (!bmps[0].empty() && std::size_t(kSizes - 1 - bmpIndex) < bmps[0].size())
        currentBrush = PaintUtils::ConvertSpriteToTexture2DForBmp(world(), bmps[0][std::size_t(kSizes - 1 - bmpIndex)]);
    // The starting colour is fixed here and not read from the first shade, although that shade is
    // marked as current below; ChangePalette later takes the colour from the shade itself.
    currentColor = daubwork::ToColor(Color32{255, 197, 197, 255});
    GameObject* shades = world().Find(kShadesPath);
    if (shades && shades->childCount() > 0) currentShade.Reset(shades->children().front().get());
    else Log::Warning(std::string("PaintSetUp: no shade buttons under ") + kShadesPath);
    currentDrawing = 0;
    // SetDrawing passes this mode to both the canvas and the mask, so it has to be chosen before
    // the call below.
    tempFilterMode = drawingIsVisible ? FilterMode::Point : FilterMode::Bilinear;
    // Painting starts with the fill; the brush picture loaded above stays unused until
    // SetUpBitmapBrush is called. The fill takes currentColor, so it has to follow the colour's
    // assignment.
    SetUpFloodFillBrush();
    SetDrawing();
    // The shared dialog's confirm button answers here, after its own close.
    GameObject* yes = world().Find(kDialogYes);
    if (auto* button = yes ? yes->GetComponent<engine::Button>() : nullptr) {
        // The listener holds a Ref and tests it, so a click after this component is gone does
        // nothing; a captured raw this would dangle.
        engine::Ref<PaintSetUp> self(this);
        button->onClick.AddListener([self] {
            if (self) self->PopUpDialogYesButton();
        });
    } else {
        Log::Warning(std::string("PaintSetUp: no dialog button ") + kDialogYes);
    }
}

// --- tools --------------------------------------------------------------------------------------

void PaintSetUp::SetUpFloodFillBrush() {
    // Hands over currentColor as it is now. Later colour changes do not come through here:
    // ChangeColor writes the engine's paintColor directly.
    daubwork::Daubwork* e = Engine();
    if (!e) return;
    e->SetFloodFIllBrush(currentColor, true);
    e->canDrawOnBlack = false;
}

void PaintSetUp::SetUpBitmapBrush() {
    daubwork::Daubwork* e = Engine();
    if (!e) return;
    // Set before the brush is checked, so it also holds when no brush picture is there and the
    // engine keeps its former brush.
    maskForBrush = true;
    if (!currentBrush) {
        Log::Warning("PaintSetUp: no brush picture for family " + std::to_string(bmpsIndex) + ", size " +
                     std::to_string(bmpIndex));
        return;
    }
    e->SetBitmapBrush(currentBrush, daubwork::BrushProperties::Default, false, false, currentColor, true, true, nullptr);
    // Assigned after SetBitmapBrush so that these values stand whatever that call leaves behind.
    // currentDrawMode has to be up to date by now; UpdateBrushSize sets it just before calling.
    e->useLockArea = false;
    e->drawMode = currentDrawMode;
}

void PaintSetUp::ChangePalette(int index) {
    SubMenusController* menus = SubMenus(world());
    if (!menus) return;
    if (index < 0 || index >= int(menus->palettes.size())) {
        Log::Warning("ChangePalette: no palette " + std::to_string(index));
        return;
    }
    menus->SetPalette(index);
    // The same shade button stays selected, but its image may have a new colour under the new
    // palette. SetPalette therefore has to run first, and ChangeColor then reads the colour again.
    ChangeColor(currentShade.get());
}

void PaintSetUp::ChangeColor(GameObject* go) {
    if (!go) {
        Log::Warning("ChangeColor: no shade button");
        return;
    }
    GameObject* chosen = go;
    // An active second child is what marks a shade as locked; a shade with fewer than two children
    // counts as open.
    if (go->childCount() > 1 && go->children()[1]->activeSelf()) {
        // A locked shade: the first shade of the row stands in for it.
        GameObject* row = go->parent();
        chosen = row && row->childCount() > 0 ? row->children().front().get() : nullptr;
        if (!chosen) {
            Log::Warning("ChangeColor: the locked shade " + go->Path() + " has no first shade beside it");
            return;
        }
        // Moves the selection mark to the first shade too, so the menu shows the colour that is
        // really in use and not the locked one that was tapped.
        if (SubMenusController* menus = SubMenus(world())) menus->MarkShade(0);
    }
    auto* image = chosen->GetComponent<engine::Image>();
    if (!image) {
        Log::Warning("ChangeColor: " + chosen->Path() + " has no image");
        return;
    }
    // State changes only once an image has been found, so after the failures above the former
    // shade and colour stay in use. The mark may already have moved by then.
    currentShade.Reset(chosen);
    currentColor = image->color;
    if (daubwork::Daubwork* e = Engine()) e->paintColor = daubwork::ToColor32(currentColor);
}

void PaintSetUp::ChangeBitmap(int index) {
    if (index < 0 || index >= kFamilies) {
        Log::Warning("ChangeBitmap: no brush family " + std::to_string(index));
        return;
    }
    // The family is stored first because UpdateBrushSize reads it, together with the size last
    // stored in bmpIndex.
    bmpsIndex = index;
    UpdateBrushSize();
}

// Only records the size. The brush in hand stays the same until UpdateBrushSize runs, so a size
// change needs this call first and that one after it.
void PaintSetUp::UpdateBmpIndex() {
    if (!brushSize) {
        Log::Warning("UpdateBmpIndex: no brush size slider");
        return;
    }
    const float v = brushSize->value();
    // Converting NaN or infinity to int is undefined, so those become -1 and fail the range test.
    // The conversion cuts toward zero: 0.9 and -0.5 both give 0.
    const int s = std::isfinite(v) ? int(v) : -1;
    if (s < 0 || s >= kSizes) {
        Log::Warning("UpdateBmpIndex: brush size " + std::to_string(v) + " is out of range");
        return;
    }
    bmpIndex = s;
}

// Turns family and size into a brush: checks both indexes, loads the sprite, picks the draw mode
// and gives the result to the engine through SetUpBitmapBrush.
void PaintSetUp::UpdateBrushSize() {
    if (bmpsIndex < 0 || bmpsIndex >= int(bmps.size()) || bmpIndex < 0 || bmpIndex >= kSizes) {
        Log::Warning("UpdateBrushSize: no brush for family " + std::to_string(bmpsIndex) + ", size " +
                     std::to_string(bmpIndex));
        return;
    }
    const auto& family = bmps[std::size_t(bmpsIndex)];
    const std::size_t sprite = std::size_t(kSizes - 1 - bmpIndex);
    // A family may hold fewer sprites than there are sizes. Because the order is reversed, it is
    // the small slider values that run out first.
    if (sprite >= family.size()) {
        Log::Warning("UpdateBrushSize: brush family " + std::to_string(bmpsIndex) + " has no sprite " +
                     std::to_string(sprite));
        return;
    }
    TextureHandle t = PaintUtils::ConvertSpriteToTexture2DForBmp(world(), family[sprite]);
    // A sprite that cannot be loaded leaves the former brush and draw mode untouched.
    if (!t) return;
    currentBrush = std::move(t);
    // Families 0 to 5 are stamped and those from 6 on use the custom brush mode, so the order of
    // bmp1 to bmp10 in the scene matters: bmp7 is the first custom one.
    currentDrawMode = bmpsIndex < 6 ? DrawMode::Stamp : DrawMode::CustomBrush;
    SetUpBitmapBrush();
}

void PaintSetUp::EnableDrawing() {
    if (daubwork::Daubwork* e = Engine()) e->drawEnabled = true;
}

// --- canvas and drawings ------------------------------------------------------------------------

TextureHandle PaintSetUp::GenerateColoredTex(int width, int height, Color32 c) {
    TextureHandle t = daubwork::MakeSolidTexture("colored", width, height, c);
    t->filterMode = FilterMode::Point;
    return t;
}

void PaintSetUp::SetUpQuadPaint() {
    daubwork::Daubwork* e = Engine();
    if (!e) return;
    // Lays a fresh sheet of paper colour, square with side kCanvasSize. It uses the engine's own
    // filterMode, which is why SetDrawing sets that before calling here.
    e->SetMandalaTexture(GenerateColoredTex(kCanvasSize, kCanvasSize, kPaper), e->filterMode);
}

// Starts the current drawing on new paper: filter mode, blank canvas, then the mask. If the index
// is out of range or the mask is missing or of the wrong size, the canvas is still renewed but no
// new mask is handed over.
void PaintSetUp::SetDrawing() {
    daubwork::Daubwork* e = Engine();
    if (!e) return;
    e->filterMode = tempFilterMode;
    SetUpQuadPaint();
    if (currentDrawing < 0 || currentDrawing >= int(drawings.size())) {
        Log::Warning("SetDrawing: no drawing " + std::to_string(currentDrawing) + " of " +
                     std::to_string(drawings.size()));
    } else if (TextureHandle mask = PaintUtils::LoadPicture(world(), drawings[std::size_t(currentDrawing)])) {
        if (mask->width != e->texWidth || mask->height != e->texHeight) {
            // A mask of another size would be read past its end by the fill.
            Log::Warning("SetDrawing: " + drawings[std::size_t(currentDrawing)] + " is " + std::to_string(mask->width) +
                         " x " + std::to_string(mask->height) + ", not the canvas size; not used");
        } else {
            e->SetMandalaMask(mask, tempFilterMode);
        }
    }
    e->useMaskLayerOnly = true;
    // The engine object's first child follows drawingIsVisible, so the order of its children in
    // the scene matters.
    if (e->gameObject().childCount() > 0) e->gameObject().children().front()->SetActive(drawingIsVisible);
}

void PaintSetUp::NextDrawing() {
    // Wraps after the last drawing: with three, index 2 goes to 0. An empty list gives 0, which
    // also avoids a remainder by zero.
    currentDrawing = drawings.empty() ? 0 : (currentDrawing + 1) % int(drawings.size());
    // In C++ the remainder keeps the sign, so a negative index from the scene could stay negative:
    // -5 with three drawings gives -4 % 3 = -1.
    if (currentDrawing < 0) currentDrawing = 0;
    StartSequence(NextDrawingSequence());
}

engine::Task PaintSetUp::NextDrawingSequence() {
    ShowLoading(true);
    // Gives the loading object time to appear before the drawing is loaded, which happens in one
    // go inside SetDrawing.
    co_await engine::WaitSeconds{0.02f};
    if (SubMenusController* menus = SubMenus(world())) menus->DeleteButton();
    SetDrawing();
    // The cover stays up to the end of the frame in which the new drawing was set.
    co_await engine::EndOfFrame{};
    ShowLoading(false);
}

void PaintSetUp::StartUndoCoroutine() {
    if (LoadingShown()) return;
    StartSequence(UndoSequence());
}

engine::Task PaintSetUp::UndoSequence() {
    ShowLoading(true);
    co_await engine::WaitSeconds{0.02f};
    if (undoManager) {
        undoManager->UndoLastStep();
        float waited = 0;
        // Waits over several frames for the undo manager to clear doingWork, but no longer than
        // kUndoWaitLimit, so a step that never ends cannot keep the screen covered. The reference
        // is tested again after each frame because its object may be gone by then.
        while (undoManager && undoManager->doingWork && waited < kUndoWaitLimit) {
            co_await engine::NextFrame{};
            waited += world().time().deltaTime();
        }
        if (undoManager && undoManager->doingWork)
            Log::Warning("Undo did not report its end; the picture is given back to the player");
    } else {
        Log::Warning("StartUndoCoroutine: no undo manager");
    }
    // The cover stays for one more second in every case, also without an undo manager;
    // StartUndoCoroutine ignores further taps during that time.
    co_await engine::WaitSeconds{1.0f};
    ShowLoading(false);
}

// --- dialog and finish --------------------------------------------------------------------------

void PaintSetUp::PopUpDialogYesButton() {
    GameObject* header = world().Find(kDialogHeader);
    auto* text = header ? header->GetComponent<engine::Text>() : nullptr;
    // One dialog serves two questions, and its header text is what tells them apart. The text has
    // to match exactly: if the wording changes in the scene or menu, a yes to leaving would be
    // handled as a yes to deleting.
    if (text && text->text == "Go to Home Screen?") {
        PaintingFinished();
        return;
    }
    if (SubMenusController* menus = SubMenus(world())) menus->DeleteButton();
    if (MenuManager* menu = CanvasMenu(world())) menu->ClosePopUpMenu(world().Find("Canvas/PopUps/PopUpDialog"));
}

// Finds this station's row by comparing the active scene's name with levelName; -1 when there is
// no table or no match.
int PaintSetUp::StationLevelIndex() const {
    const GameDataScriptableObj* table = GlobalVariables::LevelTable(world());
    if (!table) return -1;
    const std::string& scene = world().activeSceneName();
    for (std::size_t i = 0; i < table->levels.size(); ++i)
        if (table->levels[i].levelName == scene) return int(i);
    return -1;
}

bool PaintSetUp::NextLevelStillLocked() const {
    const GameDataScriptableObj* table = GlobalVariables::LevelTable(world());
    const int level = StationLevelIndex();
    // The last level has no successor and an unknown scene has no index; both count as not locked.
    if (!table || level < 0 || std::size_t(level + 1) >= table->levels.size()) return false;
    // Only the progress lock counts. A next station locked for video, coins or time does not make
    // PaintingFinished report again.
    return table->levels[std::size_t(level + 1)].miniGameLockType == EMiniGameLockType::LockedForProgress;
}

// The stored key decides: absent means a first finish, which is stored and reported; "true" leads
// back to the map unless the next station is still locked; another value just reports.
void PaintSetUp::PaintingFinished() {
    engine::PrefStore& prefs = world().prefs();
    MiniGameManager* progress = MiniGameManager::Instance(world());
    if (!prefs.HasKey("ArtSchoolFinished")) {
        prefs.SetString("ArtSchoolFinished", "true");
        // Saved before reporting. If the game ends between the two, the next finish finds "true"
        // with the next station still locked and makes the report then.
        prefs.Save();
        if (progress) progress->MiniGameFinished();
        else Log::Warning("PaintingFinished: no MiniGameManager");
        return;
    }
    if (prefs.GetString("ArtSchoolFinished") == "true") {
        if (NextLevelStillLocked() && progress) {
            // Stored but never reported (the game ended in between): report it now.
            Log::Info("ArtSchoolFinished is stored but the next station is still locked; finishing again");
            progress->MiniGameFinished();
            return;
        }
        if (MenuManager* menu = CanvasMenu(world())) menu->LoadSceneAndShowTransitionScreen("MainScene");
        return;
    }
    if (progress) progress->MiniGameFinished();
    else Log::Warning("PaintingFinished: no MiniGameManager");
}

// --- the saved picture --------------------------------------------------------------------------

std::vector<std::uint8_t> PaintSetUp::ComposePicture() const {
    const daubwork::Daubwork* e = paintEngine.get();
    // An empty result means no picture. The size test also guards the loops below, which index by
    // width and height.
    if (!e || e->pixels.size() != e->CanvasBytes() || e->CanvasBytes() == 0) return {};
    const int w = e->texWidth, h = e->texHeight;
    // Works on a copy, so lines and stickers end up in the saved picture and not in the canvas
    // being painted.
    std::vector<std::uint8_t> out = e->pixels;
    // Every fourth byte is alpha; it is made opaque because Blend assumes an opaque pixel below.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    // The mask is indexed with the canvas's offsets, so it is used only when both buffers have the
    // same length. Pixels whose mask alpha is exactly 255 turn black; softer edge pixels keep the
    // paint.
    const bool lines = drawingIsVisible && e->maskPixels.size() == out.size();
    if (lines)
        for (std::size_t i = 0; i < out.size(); i += 4)
            if (e->maskPixels[i + 3] == 255) out[i] = out[i + 1] = out[i + 2] = 0;

    // Stickers: each canvas pixel under a shown sticker takes the sticker's pixel there.
    const auto corners = e->CanvasWorldCorners();
    GameObject* holder = e->gameObject().Find("StickersHolder");
    // Without corners or a sticker holder the painting and its lines are still returned.
    if (!corners || !holder) return out;
    // The canvas is described by one corner and two edge vectors in world space. Stickers are
    // measured in the same space, so the panel's zoom and position cancel out.
    const engine::Vec3 bl = (*corners)[0], tl = (*corners)[1], br = (*corners)[3];
    const engine::Vec3 across = br - bl, up = tl - bl;
    // Children are drawn in order, so a later sticker covers an earlier one.
    for (const auto& child : holder->children()) {
        GameObject& sticker = *child;
        auto* image = sticker.GetComponent<engine::Image>();
        engine::RectTransform* rect = sticker.rectTransform();
        if (!sticker.activeInHierarchy() || !image || !rect) continue;
        TextureHandle picture = PaintUtils::LoadPicture(world(), image->sprite);
        if (!picture || !picture->Valid()) continue;
        const engine::Rect r = rect->rect();
        if (r.width <= 0 || r.height <= 0) continue;
        // The sticker's bounds on the canvas, in pixels.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vec3& c : rect->GetWorldCorners()) {
            const engine::Vec3 d = c - bl;
            // Projects the corner onto the two canvas edges: u is 0 at the left edge and 1 at the
            // right, v runs likewise from bottom to top. On a canvas 8 units wide, a corner 2
            // units in has u = 0.25, a quarter of w in pixels.
            const float u = glm::dot(d, across) / glm::dot(across, across), v = glm::dot(d, up) / glm::dot(up, up);
            x0 = std::min(x0, u * w), x1 = std::max(x1, u * w), y0 = std::min(y0, v * h), y1 = std::max(y1, v * h);
        }
        // Rounded outward and clipped to the canvas. A sticker wholly past the left edge gets a
        // negative px1, so the loop does not run for it.
        const int px0 = std::max(0, int(std::floor(x0))), px1 = std::min(w - 1, int(std::ceil(x1)));
        const int py0 = std::max(0, int(std::floor(y0))), py1 = std::min(h - 1, int(std::ceil(y1)));
        for (int py = py0; py <= py1; ++py)
            for (int px = px0; px <= px1; ++px) {
                // The added 0.5 aims at the pixel's centre. That point goes to world space and
                // then into the sticker's own space, which undoes its move, turn and scale.
                const engine::Vec3 world = bl + across * ((px + 0.5f) / w) + up * ((py + 0.5f) / h);
                const engine::Vec3 local = sticker.transform().InverseTransformPoint(world);
                const float su = (local.x - r.x) / r.width, sv = (local.y - r.y) / r.height;
                // The pixel box around a turned sticker also holds points outside it; they are
                // dropped here. A value of 1 is dropped too, as it would read one column or row
                // past the picture: 0.25 of a 200 pixel width reads column 50, but 1 would read
                // column 200.
                if (su < 0 || sv < 0 || su >= 1 || sv >= 1) continue;
                const Color32 c = picture->GetPixel(int(su * picture->width), int(sv * picture->height));
                Blend(&out[(std::size_t(py) * std::size_t(w) + std::size_t(px)) * 4], c);
            }
    }
    return out;
}

void PaintSetUp::SavePicture() {
    const daubwork::Daubwork* e = paintEngine.get();
    engine::DataFolder* data = world().services().data;
    const std::vector<std::uint8_t> picture = ComposePicture();
    MenuManager* menu = CanvasMenu(world());
    // The folder is created last in this chain, so it is not made when there is nothing to save.
    if (!e || !data || picture.empty() || !data->CreateFolder(picturesFolder)) {
        Log::Warning("SavePicture: there is no picture or no place to keep it");
        if (menu) menu->ShowPopUpMessage("Oops!", "The picture could not be saved.");
        return;
    }
    const engine::DateTime now = world().clock().Now();
    const std::string stem = "ArtSchool_" + std::to_string(now.year) + "-" + Two(now.month) + "-" + Two(now.day) + "_" +
                             Two(now.hour) + "-" + Two(now.minute) + "-" + Two(now.second);
    std::string name = picturesFolder + "/" + stem + ".png";
    // Two saves within one second would share a name, so a taken one gets _2, then _3, up to _999.
    for (int n = 2; data->Exists(name) && n < 1000; ++n) name = picturesFolder + "/" + stem + "_" + std::to_string(n) + ".png";
    const auto file = data->Resolve(name);
    std::string error;
    if (!file || !daubwork::SavePng(*file, e->texWidth, e->texHeight, picture, &error)) {
        Log::Warning("SavePicture: " + name + " not written: " + error);
        if (menu) menu->ShowPopUpMessage("Oops!", "The picture could not be saved.");
        return;
    }
    // Set only after the PNG was written; a failed save keeps the name of the previous picture.
    // The driver's "artschool picture" check reads this field.
    lastSavedPicture = name;
    Log::Info("Picture saved: " + file->string());
    if (menu) menu->ShowPopUpMessage("Picture saved!", "It is in " + name);
}

// The Op strings are the names by which these methods can be called from outside the code, and the
// Field strings those of the scene values. bmps and currentBrush are not listed, as Start builds
// them from bmp1 to bmp10.
void PaintSetUp::Reflect(engine::TypeBuilder<PaintSetUp>& t) {
    t.Name("PaintSetUp")
        .Base<engine::Component>()
        .Field("drawingIsVisible", &PaintSetUp::drawingIsVisible)
        .Field("drawings", &PaintSetUp::drawings)
        .Field("bmp1", &PaintSetUp::bmp1)
        .Field("bmp2", &PaintSetUp::bmp2)
        .Field("bmp3", &PaintSetUp::bmp3)
        .Field("bmp4", &PaintSetUp::bmp4)
        .Field("bmp5", &PaintSetUp::bmp5)
        .Field("bmp6", &PaintSetUp::bmp6)
        .Field("bmp7", &PaintSetUp::bmp7)
        .Field("bmp8", &PaintSetUp::bmp8)
        .Field("bmp9", &PaintSetUp::bmp9)
        .Field("bmp10", &PaintSetUp::bmp10)
        .Field("paintEngine", &PaintSetUp::paintEngine)
        .Field("brushSize", &PaintSetUp::brushSize)
        .Field("loading", &PaintSetUp::loading)
        .Field("undoManager", &PaintSetUp::undoManager)
        .Field("picturesFolder", &PaintSetUp::picturesFolder)
        .Field("currentDrawing", &PaintSetUp::currentDrawing)
        .Field("currentDrawMode", &PaintSetUp::currentDrawMode)
        .Field("tempFilterMode", &PaintSetUp::tempFilterMode)
        .Field("bmpsIndex", &PaintSetUp::bmpsIndex)
        .Field("bmpIndex", &PaintSetUp::bmpIndex)
        .Field("maskForBrush", &PaintSetUp::maskForBrush)
        .Field("currentColor", &PaintSetUp::currentColor)
        .Field("currentShade", &PaintSetUp::currentShade)
        .Field("lastSavedPicture", &PaintSetUp::lastSavedPicture)
        .Op("SetUpFloodFillBrush", &PaintSetUp::SetUpFloodFillBrush)
        .Op("SetUpBitmapBrush", &PaintSetUp::SetUpBitmapBrush)
        .Op("ChangePalette", &PaintSetUp::ChangePalette)
        .Op("ChangeColor", &PaintSetUp::ChangeColor)
        .Op("ChangeBitmap", &PaintSetUp::ChangeBitmap)
        .Op("UpdateBmpIndex", &PaintSetUp::UpdateBmpIndex)
        .Op("UpdateBrushSize", &PaintSetUp::UpdateBrushSize)
        .Op("EnableDrawing", &PaintSetUp::EnableDrawing)
        .Op("NextDrawing", &PaintSetUp::NextDrawing)
        .Op("StartUndoCoroutine", &PaintSetUp::StartUndoCoroutine)
        .Op("PopUpDialogYesButton", &PaintSetUp::PopUpDialogYesButton)
        .Op("SetDrawing", &PaintSetUp::SetDrawing)
        .Op("SetUpQuadPaint", &PaintSetUp::SetUpQuadPaint)
        .Op("PaintingFinished", &PaintSetUp::PaintingFinished)
        .Op("SavePicture", &PaintSetUp::SavePicture);
}

}  // namespace game
