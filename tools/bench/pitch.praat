# Praat's pitch track of one file (autocorrelation, 75-600 Hz), for the
# analysis benchmark; prints the number of frames so the work is not skipped.
form Pitch of a file
    sentence file
endform
sound = Read from file: file$
pitch = To Pitch: 0, 75, 600
frames = Get number of frames
writeInfoLine: frames
