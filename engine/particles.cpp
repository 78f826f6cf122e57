// Particle systems and the manager of spawned systems, and the reader of
// particle descriptions.
#include "particles.h"

#include "textlines.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using mwt_engine::ReadNumbers;

// Descriptions give angles in degrees while the info holds radians, as std::cos and std::sin in
// Emit need: 90 becomes about 1.571.
const float kDegrees = 3.14159265358979f / 180.0f;

// Applies one key=value line; false when the key is unknown or the value
// does not hold the numbers the key needs.
bool ApplyKey(const std::string& key, const std::string& value, hgeParticleSystemInfo& info)
{
    // Four is the largest count asked for below (a colour), so a key that needs more numbers needs
    // a larger array.
    float n[4];
    auto need = [&](int count) { return ReadNumbers(value, n, count) == count; };
    auto pair = [&](float& a, float& b) {
        if (!need(2))
            return false;
        a = n[0];
        b = n[1];
        return true;
    };
    // The scale applies to the start and end values only. The third number is a fraction that Emit
    // uses to blend between them, so it stays unscaled even when the other two are angles.
    auto triple = [&](float& a, float& b, float& c, float scale) {
        if (!need(3))
            return false;
        a = n[0] * scale;
        b = n[1] * scale;
        c = n[2];
        return true;
    };
    auto color = [&](hgeColorRGB& c) {
        if (!need(4))
            return false;
        c = hgeColorRGB(n[0], n[1], n[2], n[3]);
        return true;
    };
    auto single = [&](float& a, float scale) {
        if (!need(1))
            return false;
        a = n[0] * scale;
        return true;
    };
    if (key == "emission") {
        // The range is checked before the conversion to int. A fraction is cut off, so 12.7 gives
        // 12.
        if (!need(1) || n[0] < 0 || n[0] > 100000)
            return false;
        info.emission = int(n[0]);
        return true;
    }
    if (key == "lifetime")
        return single(info.lifetime, 1.0f);
    if (key == "particle_life")
        return pair(info.particleLifeMin, info.particleLifeMax);
    if (key == "direction")
        return single(info.direction, kDegrees);
    if (key == "spread")
        return single(info.spread, kDegrees);
    if (key == "relative") {
        if (!need(1))
            return false;
        info.relative = n[0] != 0;
        return true;
    }
    if (key == "speed")
        return pair(info.speedMin, info.speedMax);
    if (key == "gravity")
        return pair(info.gravityMin, info.gravityMax);
    if (key == "radial_accel")
        return pair(info.radialAccelMin, info.radialAccelMax);
    if (key == "tangential_accel")
        return pair(info.tangentialAccelMin, info.tangentialAccelMax);
    if (key == "size")
        return triple(info.sizeStart, info.sizeEnd, info.sizeVar, 1.0f);
    if (key == "spin")
        return triple(info.spinStart, info.spinEnd, info.spinVar, kDegrees);
    if (key == "color_start")
        return color(info.colorStart);
    if (key == "color_end")
        return color(info.colorEnd);
    if (key == "color_var")
        return single(info.colorVar, 1.0f);
    if (key == "alpha_var")
        return single(info.alphaVar, 1.0f);
    return false;
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Gives each system its own starting state. The seeds depend only on how many systems were made
// before, so the same order of construction repeats the same effects. Zero is replaced because
// xorshift would stay at zero for good.
unsigned NextSeed()
{
    static unsigned counter = 0;
    unsigned s = 0x9E3779B9u * ++counter;
    s ^= s >> 15;
    return s ? s : 0x12345678u;
}

} // namespace

// Succeeds when at least one line was applied. Lines that ApplyKey refuses are skipped, a repeated
// key takes its last good value, and fields without a line keep what the caller had in them.
bool hgeParseParticleInfo(const char* data, size_t size, hgeParticleSystemInfo& info)
{
    bool any = false;
    mwt_engine::TextLines lines(data, size);
    std::string key, value;
    while (lines.NextSetting(key, value))
        if (ApplyKey(key, value, info))
            any = true;
    return any;
}

// --- hgeParticleSystem ---

hgeParticleSystem::hgeParticleSystem(const char* filename, hgeSprite* sprite)
{
    Seed();
    HGE* hge = hgeCreate(0x180);
    std::vector<unsigned char> data;
    bool ok = filename && hge->Resource_Load(filename, data) && !data.empty() &&
              hgeParseParticleInfo(reinterpret_cast<const char*>(data.data()), data.size(), info);
    hge->Release();
    if (!ok)
        info = hgeParticleSystemInfo(); // inert: emits nothing, even when fired
    // Set after the reset above, which would otherwise wipe it; a failed load therefore still
    // keeps its sprite.
    info.sprite = sprite;
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* psi)
{
    Seed();
    if (psi)
        info = *psi;
}

void hgeParticleSystem::Seed()
{
    rngState = NextSeed();
}

float hgeParticleSystem::Rand(float a, float b)
{
    // xorshift32: a private sequence, so effects never disturb the engine's
    // scripted random numbers.
    rngState ^= rngState << 13;
    rngState ^= rngState >> 17;
    rngState ^= rngState << 5;
    // The top 24 bits fit a float exactly and are scaled to 0 up to just below 1. With 8388608 in
    // those bits the factor is 0.5, so Rand(2, 6) gives 4.
    return a + (b - a) * (float(rngState >> 8) * (1.0f / 16777216.0f));
}

void hgeParticleSystem::Fire()
{
    // The value -2 marks a stopped emitter and is only ever assigned, so the exact comparison
    // holds. Firing a running emitter just restarts its age.
    if (age == -2.0f) {
        // A stopped emitter starts where it stands.
        prevX = x;
        prevY = y;
        // Room for a steady stream, so updates do not allocate.
        float expected = float(info.emission) * std::max(info.particleLifeMin, info.particleLifeMax) * 1.25f + 8;
        // A description with negative or absurd values asks for nothing.
        if (!(expected > 0.0f))
            expected = 0.0f;
        // Emission 100 with a longest life of 2 gives 100 * 2 * 1.25 + 8 = 258 places. The cap
        // comes before the conversion, so a huge product stays in range.
        size_t want = size_t(std::min(expected, float(MaxParticles)));
        if (particles.capacity() < want)
            particles.reserve(want);
    }
    // An age of -1 means endless: Update advances only ages from 0 up, so such an emitter runs
    // until Stop.
    age = info.lifetime == -1.0f ? -1.0f : 0.0f;
}

void hgeParticleSystem::FireAt(float nx, float ny)
{
    // A stopped emitter jumps to the new place without a trail. A running one keeps its previous
    // position, so the next Update spreads new particles along the way.
    if (age == -2.0f) {
        x = prevX = nx;
        y = prevY = ny;
    } else {
        x = nx;
        y = ny;
    }
    Fire();
}

void hgeParticleSystem::Stop(bool bKillParticles)
{
    // Ends emission only; unless they are cleared here, live particles go on moving and ageing in
    // Update.
    age = -2.0f;
    if (bKillParticles)
        particles.clear();
}

void hgeParticleSystem::MoveTo(float nx, float ny, bool bMoveParticles)
{
    // Moving the particles shifts the whole effect, so the previous position follows and no trail
    // is drawn across the jump. The offset must be taken before x and y change.
    if (bMoveParticles) {
        float dx = nx - x, dy = ny - y;
        for (Particle& p : particles) {
            p.x += dx;
            p.y += dy;
        }
        prevX = nx;
        prevY = ny;
    }
    x = nx;
    y = ny;
}

void hgeParticleSystem::Emit(float moveAngle)
{
    Particle p;
    float t = Rand(0, 1);
    // Births are scattered along the path since the last Update, so a fast emitter leaves a stream
    // rather than clumps.
    p.x = Lerp(prevX, x, t);
    p.y = Lerp(prevY, y, t);
    p.age = 0;
    p.terminalAge = Rand(info.particleLifeMin, info.particleLifeMax);
    float angle = info.direction + Rand(-info.spread / 2, info.spread / 2) + moveAngle;
    float speed = Rand(info.speedMin, info.speedMax);
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.gravity = Rand(info.gravityMin, info.gravityMax);
    p.radialAccel = Rand(info.radialAccelMin, info.radialAccelMax);
    p.tangentialAccel = Rand(info.tangentialAccelMin, info.tangentialAccelMax);
    // The variation says how far towards the end value a particle may start: from 1 to 3 with 0.5,
    // sizes begin between 1 and 2.
    p.size = Lerp(info.sizeStart, info.sizeEnd, Rand(0, info.sizeVar));
    p.rotation = 0;
    p.spin = Lerp(info.spinStart, info.spinEnd, Rand(0, info.spinVar));
    // One draw serves red, green and blue, which keeps the tint on the line between the two
    // colours; alpha varies separately.
    float c = Rand(0, info.colorVar);
    p.color.r = Lerp(info.colorStart.r, info.colorEnd.r, c);
    p.color.g = Lerp(info.colorStart.g, info.colorEnd.g, c);
    p.color.b = Lerp(info.colorStart.b, info.colorEnd.b, c);
    p.color.a = Lerp(info.colorStart.a, info.colorEnd.a, Rand(0, info.alphaVar));
    // The rates bring each value to its end value at the moment of death, wherever it started. A
    // life of zero or less would break the division; such a particle is dropped at the next
    // Update.
    if (p.terminalAge > 0) {
        float inv = 1.0f / p.terminalAge;
        p.sizeDelta = (info.sizeEnd - p.size) * inv;
        p.spinDelta = (info.spinEnd - p.spin) * inv;
        p.colorDelta = (info.colorEnd - p.color) * inv;
    } else {
        p.sizeDelta = p.spinDelta = 0;
        p.colorDelta = hgeColorRGB(0, 0, 0, 0);
    }
    particles.push_back(p);
}

void hgeParticleSystem::Update(float dt)
{
    if (!(dt > 0))
        return;
    // Age and move the live particles, keeping their order (oldest first).
    size_t kept = 0;
    // Survivors are packed towards the front in place; kept never passes i, so no unread particle
    // is overwritten.
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.age += dt;
        if (p.age >= p.terminalAge)
            continue;
        float rx = p.x - x, ry = p.y - y;
        float len = std::sqrt(rx * rx + ry * ry);
        // A particle exactly on the emitter has no direction, so it skips the division and feels
        // gravity alone.
        if (len > 0) {
            rx /= len;
            ry /= len;
        }
        // The tangential pull is the outward direction turned by a quarter: for (1, 0) it acts
        // along (0, 1).
        float ax = rx * p.radialAccel - ry * p.tangentialAccel;
        float ay = ry * p.radialAccel + rx * p.tangentialAccel + p.gravity;
        p.vx += ax * dt;
        p.vy += ay * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.rotation += p.spin * dt;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        p.color = p.color + p.colorDelta * dt;
        particles[kept++] = p;
    }
    particles.resize(kept);

    if (age != -2.0f) {
        // The fraction is carried over so that low rates are not lost: 50 per second at 0.016 s
        // gives 0.8, so none now, then 1.6, so one with 0.6 left.
        float wanted = float(info.emission) * dt + emissionResidue;
        int count = int(wanted);
        emissionResidue = wanted - float(count);
        float moveAngle = 0;
        if (info.relative && (x != prevX || y != prevY))
            moveAngle = std::atan2(y - prevY, x - prevX);
        // Particles beyond the cap are dropped, not postponed, as the residue is already settled.
        for (int i = 0; i < count && int(particles.size()) < MaxParticles; ++i)
            Emit(moveAngle);
        if (age >= 0) {
            age += dt;
            if (age >= info.lifetime)
                age = -2.0f;
        }
    }
    // Must follow the emission, which reads the old position for both the path and the movement
    // angle.
    prevX = x;
    prevY = y;
}

void hgeParticleSystem::Render()
{
    hgeSprite* spr = info.sprite;
    if (!spr || particles.empty())
        return;
    // Each particle overwrites the sprite's colour, so the sprite's own is put back for others who
    // draw with it.
    DWORD own = spr->GetColor();
    for (const Particle& p : particles) {
        spr->SetColor(p.color.GetHWColor());
        spr->RenderEx(p.x, p.y, p.rotation, p.size);
    }
    spr->SetColor(own);
}

// --- hgeParticleManager ---

void hgeParticleManager::Update(float dt)
{
    for (auto it = systems.begin(); it != systems.end();) {
        (*it)->Update(dt);
        // Erasing destroys the system, so a pointer SpawnPS returned may be dead after any Update;
        // IsPSAlive tells.
        if ((*it)->IsFinished())
            it = systems.erase(it);
        else
            ++it;
    }
}

void hgeParticleManager::Render()
{
    for (auto& ps : systems)
        ps->Render();
}

// The manager owns the system it returns. When full, it destroys the oldest ones first, even if
// they are still running.
hgeParticleSystem* hgeParticleManager::SpawnPS(const hgeParticleSystemInfo* psi, float x, float y)
{
    if (!psi)
        return nullptr;
    while (int(systems.size()) >= MaxSystems)
        systems.pop_front();
    systems.push_back(std::make_unique<hgeParticleSystem>(psi));
    hgeParticleSystem* ps = systems.back().get();
    ps->FireAt(x, y);
    return ps;
}

// Only compares addresses and never follows ps, so it can be asked about a system that is already
// gone.
bool hgeParticleManager::IsPSAlive(const hgeParticleSystem* ps) const
{
    for (const auto& s : systems)
        if (s.get() == ps)
            return true;
    return false;
}

// A pointer that is not in the list, null included, removes nothing.
void hgeParticleManager::KillPS(hgeParticleSystem* ps)
{
    systems.remove_if([ps](const std::unique_ptr<hgeParticleSystem>& s) { return s.get() == ps; });
}

void hgeParticleManager::KillAll()
{
    systems.clear();
}
