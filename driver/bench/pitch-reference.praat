# One frame per line, "time_s f0_hz", f0 0 where Praat finds the frame unvoiced.
#   praat --run pitch-reference.praat voice.wav listing.txt floor_hz ceiling_hz
form Pitch listing
  sentence wav voice.wav
  sentence out listing.txt
  positive floor 75
  positive ceiling 600
endform
Read from file: wav$
# Praat's own defaults but for the range: 5 ms step, 15 candidates, Hanning
# window, silence 0.03, voicing 0.45, octave 0.01, octave jump 0.35, voiced/unvoiced 0.14.
To Pitch (ac): 0.005, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
frames = Get number of frames
deleteFile: out$
for i to frames
  t = Get time from frame number: i
  f = Get value in frame: i, "Hertz"
  if f = undefined
    f = 0
  endif
  appendFileLine: out$, fixed$(t, 5), " ", fixed$(f, 3)
endfor
