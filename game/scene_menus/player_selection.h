#pragma once
// The character shop of the scene-based menus: browse the animals, buy one with "Cash",
// preview and buy its skins, and confirm the choice, which loads the mode scene.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"
#include "platform/core/routine.h"

namespace sj {

class AudioSource;
class Button;
class Camera;
class GameObject;
class Material;
class Renderer;
class Text;
class Texture;
class Transform;

// The skins of one animal: which material of which renderer wears them, and the textures by
// colour number.
struct AnimalTextures {
    Ref<Renderer> Rend;
    int matIndx = 0;
    std::vector<Ref<Texture>> list;
};

class PlayerSelection : public Behaviour {
public:
    Ref<Text> totalEarningTxt;
    Ref<Text> PlayerPrice;
    Ref<GameObject> playButton;
    Ref<GameObject> Lock;
    Ref<GameObject> BuyButton;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> insuficientCash;
    Ref<GameObject> PlayerSelectionPanel;
    Ref<GameObject> Pricebox;
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    std::vector<Ref<Transform>> PlayerList;
    std::vector<AnimalTextures> TexturesList;
    std::vector<int> PlayersPrice;
    std::vector<Ref<GameObject>> Specifications;
    Ref<GameObject> LoadingImage;
    std::vector<Ref<GameObject>> TexturePanel;
    std::vector<int> texturePrice;
    Ref<GameObject> TextureBuybtn;
    Ref<Text> textureText;
    Ref<Camera> cam;
    Ref<AudioSource> SoundSource;
    Ref<AudioSource> MUSIC;
    bool isLocked = false;
    static inline ClassWide<int> activeObjectIdx{0};
    int vehicleindex = 0;
    Ref<Texture> oldTexture;
    int reffernce = 0;
    int colorTexture = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void NextPlayer();
    void Previousplayer();
    void SelectPlayer(int id);
    void Play();
    void ShowDialogs();
    void ColorButton();
    void ChangeTex(int i);
    void buyTexture();
    void EnableMenu(Ref<GameObject> activemenu);
    void Bact_To_MainMenu();
    void watchVideo();

    Routine startbtncourotine();

private:
    void ShowArrows();
    void ShowShownAnimal();  // only the shown animal's model, stats panel and price
    void ShowInsufficientCash();
    Material* ShownSkin() const;
    void ShowSkin(const Ref<Texture>& texture);
    void SetPlayInteractable(bool on);
};

}  // namespace sj
