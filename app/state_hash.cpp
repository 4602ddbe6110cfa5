/*
 * Folds the state of a running game into one 64-bit number. StateHash feeds a single Hasher with
 * the objects, then the level manager, the time scale and the saved values, and HashText prints
 * the result. Order matters: the same values fed in another sequence give another hash.
 */
#include "app/state_hash.h"

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <variant>

#include "game/level/game_manager_mine.h"
#include "game/npc/enemy_attack_ai.h"
#include "game/npc/intelligent_ai.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

// FNV-1a over the bytes of what it is given, bit for bit.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Add(const T& v) {
        // Raw bytes are hashed, so a pointer would bring in its address and a padded struct its
        // padding.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        // The length goes first, so "ab" then "c" differs from "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Vector3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const Quaternion& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Components the object lacks add nothing. A target counts only as set or not, since its address
// can change from run to run.
void Characters(const GameObject& o, Hasher& h) {
    if (const auto* c = o.GetComponent<DamageGiver>()) h.Add(c->Health), h.Add(c->canAttack);
    if (const auto* c = o.GetComponent<AlligatorController>())
        h.Add(c->isDead), h.Add(c->isAttack), h.Add(c->AttackbeforeEat), h.Add(c->stopwalk), h.Add(c->inWater);
    if (const auto* c = o.GetComponent<NpcHealthManager>()) h.Add(c->Currenthealth), h.Add(c->IsAlive);
    if (const auto* c = o.GetComponent<EnemyAttackAI>()) h.Add(c->Health), h.Add(c->_target.get() != nullptr);
    if (const auto* c = o.GetComponent<IntelligentAI>()) h.Add(c->IsDead());
}

}  // namespace

std::uint64_t StateHash(const Engine& engine) {
    Hasher h;
    for (const GameObject* o : engine.Objects(true)) {
        h.Add(o->Path());
        h.Add(o->activeSelf());
        const Transform& t = o->transform();
        h.Add(t.localPosition());
        h.Add(t.localRotation());
        h.Add(t.localScale());
        Characters(*o, h);
    }
    if (const GameManager_Mine* gm = GameManager_Mine::instance.get().get())
        h.Add(gm->Progress), h.Add(gm->Enemies), h.Add(gm->currentKills);
    h.Add(Time::timeScale());
    for (const auto& [key, value] : Prefs::Entries()) {
        h.Add(key);
        // The type index keeps apart values with equal bytes, such as a 32-bit integer 0 and a
        // float 0.
        h.Add(value.index());
        std::visit([&](const auto& v) { h.Add(v); }, value);
    }
    return h.value();
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating null; 255 becomes "00000000000000ff".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace sj
