// Ogg Vorbis encoding, for the content generator and the tests. The game
// itself never calls this, so a static link leaves it out of the game.
#include "Sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace snd {

// Encodes interleaved float samples into a Vorbis file at path by passing blocks through the
// analysis, packet and page stages. False means bad arguments, a file that cannot be opened,
// rejected encoder settings or a failed write.
bool WriteOgg(const char* path, const float* samples, long frames, int channels, int rate, float quality) {
    // Runs before the open, so refused arguments leave an existing file untouched. Zero frames is
    // accepted: samples is then never read.
    if (!path || channels < 1 || channels > 2 || rate <= 0 || frames < 0)
        return false;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    // A refusal here leaves an empty file behind, because the open has already truncated it.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "Marwentide 2 content generator");

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);

    ogg_stream_state os;
    ogg_stream_init(&os, 0x4D575432); // a fixed serial keeps the output reproducible
    ogg_page og;
    ogg_packet op;
    bool ok = true;
    // A failed write only clears ok; encoding runs on to the end, so the cleanup below is always
    // reached.
    auto writePage = [&](const ogg_page& page) {
        if (std::fwrite(page.header, 1, size_t(page.header_len), f) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, size_t(page.body_len), f) != size_t(page.body_len))
            ok = false;
    };

    {
        ogg_packet header, comm, code;
        vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comm);
        ogg_stream_packetin(&os, &code);
        // Flushing forces the headers out now, so the audio data begins on a fresh page, as Vorbis
        // in Ogg requires.
        while (ogg_stream_flush(&os, &og) != 0)
            writePage(og);
    }

    const long block = 4096;
    long done = 0;
    bool eos = false;
    while (!eos) {
        // For 10000 frames n is 4096, 4096, 1808 and then 0, and that last pass signals the end.
        long n = std::min(block, frames - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0); // end of input
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    writePage(og);
                    if (ogg_page_eos(&og))
                        eos = true;
                }
            }
        }
        // Setting eos here ends the loop even if no page carried the end mark.
        if (n <= 0 && !eos) {
            // Everything is in; flush what is left.
            while (ogg_stream_flush(&os, &og) != 0) {
                writePage(og);
                if (ogg_page_eos(&og))
                    eos = true;
            }
            eos = true;
        }
    }

    // The block goes before the dsp state it was built on, and vi last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out buffered data, so a full disk may show only here.
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

} // namespace snd
