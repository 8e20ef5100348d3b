"""16-bit WAV in and out, and Ogg Vorbis through the command-line encoder and decoder."""

import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

from .dsp import RATE


def write_wav(path, audio, seed_name):
    """Writes (channels, frames) floats as 16-bit samples, with a faint triangular dither drawn from the clip's name
    so the same clip always gives the same file."""
    gen = np.random.default_rng(zlib.crc32(seed_name.encode()))
    dither = (gen.uniform(-0.5, 0.5, audio.shape) + gen.uniform(-0.5, 0.5, audio.shape)) / 32768
    pcm = np.clip(np.round((audio + dither) * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(audio.shape[0])
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.T.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as source:
        channels, rate = source.getnchannels(), source.getframerate()
        data = np.frombuffer(source.readframes(source.getnframes()), "<i2")
    return data.reshape(-1, channels).T / 32768.0, rate


def encode_ogg(audio, path, name, quality):
    """Encodes to Ogg Vorbis. The stream's serial number comes from the clip's name, so a remade clip is the same
    file byte for byte."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "clip.wav")
        write_wav(wav, audio, name)
        serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", serial, "-o", path, wav], check=True)


def decode_ogg(path):
    """The samples a player of the game hears: the file decoded back, as (channels, frames) floats, and its rate."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "clip.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        return read_wav(wav)
