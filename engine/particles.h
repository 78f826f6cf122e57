// Particle effects from a particle description (see README.md, "Particle
// description"). A system draws its particles with the sprite it is given:
// the sprite's hot spot and blend value apply. A new system emits nothing
// until it is fired; a missing or unreadable description gives a system that
// never emits.
#pragma once

#include "color.h"
#include "sprite.h"

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

// What a description holds. Angles in radians, times in seconds, distances
// in pixels, sizes as scales of the sprite.
struct hgeParticleSystemInfo {
    hgeSprite* sprite = nullptr;
    int emission = 0;       // particles per second while active
    float lifetime = -1.0f; // seconds the emitter runs after a fire; -1: until stopped
    float particleLifeMin = 1.0f, particleLifeMax = 1.0f;
    float direction = 0.0f; // 0 points right, pi/2 points down
    float spread = 0.0f;    // full angle around the direction
    bool relative = false;  // direction taken relative to the emitter's movement
    float speedMin = 0.0f, speedMax = 0.0f;
    float gravityMin = 0.0f, gravityMax = 0.0f; // downward acceleration
    float radialAccelMin = 0.0f, radialAccelMax = 0.0f;         // away from the emitter
    float tangentialAccelMin = 0.0f, tangentialAccelMax = 0.0f; // clockwise about the emitter
    // Start and end values over a particle's life; a variation v (0..1) lets
    // a particle start anywhere from the start value up to v of the way to
    // the end value.
    float sizeStart = 1.0f, sizeEnd = 1.0f, sizeVar = 0.0f;
    float spinStart = 0.0f, spinEnd = 0.0f, spinVar = 0.0f; // radians per second
    hgeColorRGB colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 1};
    float colorVar = 0.0f, alphaVar = 0.0f;
};

// Reads a description's text into info (fields it does not give keep their
// values); false when the text holds no usable line at all.
bool hgeParseParticleInfo(const char* data, size_t size, hgeParticleSystemInfo& info);

class hgeParticleSystem {
public:
    // Live particles of one system never exceed this; emission waits for room.
    static constexpr int MaxParticles = 500;

    hgeParticleSystemInfo info;

    hgeParticleSystem(const char* filename, hgeSprite* sprite);
    explicit hgeParticleSystem(const hgeParticleSystemInfo* psi);

    // Draws every live particle with the sprite (colour, size and rotation of
    // the particle); the sprite's own colour is restored afterwards.
    void Render();
    // Moves the emitter to (x, y) and (re)starts emission; particles already
    // alive stay where they are. A running emitter moves there over the next
    // update (its new particles fill the path); a stopped one jumps.
    void FireAt(float x, float y);
    void Fire();
    // Stops emission; with bKillParticles also removes every live particle.
    void Stop(bool bKillParticles = false);
    // Ages and moves the live particles, then emits while the emitter runs.
    void Update(float fDeltaTime);
    // Moves the emitter; with bMoveParticles the live particles move along
    // and the emitter jumps.
    void MoveTo(float x, float y, bool bMoveParticles = false);

    int GetParticlesAlive() const { return int(particles.size()); }
    // Seconds since the last fire; -2 when the emitter is stopped, -1 while a
    // continuous emitter runs.
    float GetAge() const { return age; }
    // True once the emitter has stopped and every particle has died.
    bool IsFinished() const { return age == -2.0f && particles.empty(); }

private:
    struct Particle {
        float x, y;
        float vx, vy;
        float gravity, radialAccel, tangentialAccel;
        float rotation, spin, spinDelta;
        float size, sizeDelta;
        hgeColorRGB color, colorDelta;
        float age, terminalAge;
    };
    void Seed();
    float Rand(float a, float b);
    void Emit(float t);

    std::vector<Particle> particles;
    float age = -2.0f;
    float emissionResidue = 0.0f;
    float x = 0, y = 0, prevX = 0, prevY = 0;
    unsigned rngState = 0x12345678u;
};

// Owns independent systems spawned from templates, updates and draws them,
// and retires each one once it has finished (emitter stopped, no particle
// left). A system spawned from a continuous template (lifetime -1) never
// finishes by itself: it lives until KillPS, KillAll or the cap retires it.
class hgeParticleManager {
public:
    // At most this many live systems; a spawn beyond it retires the oldest.
    static constexpr int MaxSystems = 200;

    hgeParticleManager() = default;
    ~hgeParticleManager() = default;
    hgeParticleManager(const hgeParticleManager&) = delete;
    hgeParticleManager& operator=(const hgeParticleManager&) = delete;

    void Update(float dt);
    void Render();
    // A new system from the template, fired at (x, y); the manager owns it.
    // A null template spawns nothing (null result).
    hgeParticleSystem* SpawnPS(const hgeParticleSystemInfo* psi, float x, float y);
    bool IsPSAlive(const hgeParticleSystem* ps) const;
    void KillPS(hgeParticleSystem* ps);
    void KillAll();
    int GetSystemCount() const { return int(systems.size()); }

private:
    std::list<std::unique_ptr<hgeParticleSystem>> systems;
};
