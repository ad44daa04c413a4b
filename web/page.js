// SPDX-License-Identifier: GPL-2.0-or-later
// The chart page: runs the chart program (orvanta-chart.js and .wasm, see web/main.cpp) on
// the canvas, hands it the keys, plays its sound, and keeps the person file in the
// browser's storage, with the form, the import and the export.
'use strict';

(() => {
  const kStorageKey = 'orvanta.25ORVAN.CFG';
  const kMuteKey = 'orvanta.mute';
  const kFileName = '25ORVAN.CFG';
  // Sound is queued this far ahead of the audio clock when it starts afresh.
  const kAudioLeadSeconds = 0.03;

  const canvas = document.getElementById('chart');
  const context = canvas.getContext('2d', {alpha: false});
  const frame = context.createImageData(canvas.width, canvas.height);
  const statusLine = document.getElementById('status');
  const programText = document.getElementById('program-text');
  const muteButton = document.getElementById('mute');
  const form = document.getElementById('person-form');
  const formMessage = document.getElementById('form-message');
  const slotSelect = document.getElementById('person-slot');
  const fieldInputs = ['person-name', 'person-month', 'person-day', 'person-year'].map(
      (id) => document.getElementById(id));
  const personList = document.getElementById('person-list');

  // What the page has done, for the user's status line and for tests.
  const page = {
    ready: false,
    running: false,
    restarting: false,  // a run is asked to end so that the next one starts afresh
    runs: 0,
    paints: 0,
    firstPaintMs: null,
    lastExitCode: null,
    queuedSounds: 0,
    storage: true,
  };
  window.orvanta = page;

  let audio = null;  // {context, gain, next} once a key or click allowed sound
  let muted = false;
  try {
    muted = localStorage.getItem(kMuteKey) === '1';
  } catch (e) {
    page.storage = false;
  }

  function showStatus(text) {
    statusLine.textContent = text;
  }

  // --- what the chart program calls (web/main.cpp, platform/web) ---
  const hooks = {
    paint(rgba, width, height) {
      frame.data.set(rgba);
      context.putImageData(frame, 0, 0);
      page.paints += 1;
      if (page.firstPaintMs === null) page.firstPaintMs = performance.now();
    },
    graphicsShown(shown) {
      canvas.classList.toggle('ended', !shown);
    },
    textLine(line) {
      programText.textContent += line + '\n';
    },
    queueSamples(samples, rateHz) {
      if (audio === null || muted || audio.context.state !== 'running') return;
      const buffer = audio.context.createBuffer(1, samples.length, rateHz);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
      const source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.gain);
      const start = Math.max(audio.next, audio.context.currentTime + kAudioLeadSeconds);
      source.start(start);
      audio.next = start + buffer.duration;
      page.queuedSounds += 1;
    },
  };

  // Browsers let a page sound only after the user's key or click.
  function startAudio() {
    if (audio !== null) {
      if (audio.context.state === 'suspended') audio.context.resume();
      return;
    }
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    const audioContext = new AudioContextClass();
    const gain = audioContext.createGain();
    gain.connect(audioContext.destination);
    audio = {context: audioContext, gain, next: 0};
    audioContext.resume();
  }

  function showMute() {
    muteButton.textContent = muted ? 'Sound: off' : 'Sound: on';
    muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
  }
  muteButton.addEventListener('click', () => {
    muted = !muted;
    try {
      localStorage.setItem(kMuteKey, muted ? '1' : '0');
    } catch (e) { /* the choice holds for this visit */ }
    if (audio !== null) audio.gain.gain.value = muted ? 0 : 1;
    showMute();
  });
  showMute();

  // The chart program's functions other than orv_run_chart are called directly, never
  // through ccall: while the run waits, ccall would take the waiting run's place as the
  // call to resume, and the run's end would never be reported.
  const encoder = new TextEncoder();
  function withText(text, call) {
    const bytes = encoder.encode(text);
    const pointer = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, pointer);
    Module.HEAPU8[pointer + bytes.length] = 0;
    try {
      return call(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // --- the person file ---
  function personFileBytes() {
    const size = Module._orv_person_file_size();
    const data = Module._orv_person_file_data();
    return Module.HEAPU8.slice(data, data + size);
  }

  function setPersonFile(bytes) {
    const pointer = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, pointer);
    const taken = Module._orv_set_person_file(pointer, bytes.length);
    Module._free(pointer);
    return taken !== 0;
  }

  function bytesToBase64(bytes) {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }

  function base64ToBytes(text) {
    const binary = atob(text);
    return Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
  }

  function storePersonFile() {
    if (!page.storage) return;
    try {
      localStorage.setItem(kStorageKey, bytesToBase64(personFileBytes()));
    } catch (e) {
      page.storage = false;
      showStatus('The browser does not keep the persons: export the person file to keep them.');
    }
  }

  function loadPersonFile() {
    let stored = null;
    try {
      stored = localStorage.getItem(kStorageKey);
    } catch (e) {
      page.storage = false;
    }
    if (stored !== null) {
      try {
        if (setPersonFile(base64ToBytes(stored))) return;
      } catch (e) { /* unreadable: the default person below */ }
    }
    Module._orv_make_default_person_file();
  }

  // The record texts of persons 1 to 4, as the programs read them.
  function personSlots() {
    if (!Module._orv_read_slots()) {
      formMessage.textContent = Module.UTF8ToString(Module._orv_form_message());
    }
    return [0, 1, 2, 3].map((slot) => Module.UTF8ToString(Module._orv_slot_text(slot)));
  }

  function fieldsOf(record) {
    return {
      name: record.substring(9),
      month: record.substring(0, 2),
      day: record.substring(2, 4),
      year: record.substring(4, 8),
    };
  }

  function showPersons() {
    personList.textContent = '';
    personSlots().forEach((record) => {
      const item = document.createElement('li');
      if (record === '') {
        item.textContent = '- not used -';
      } else {
        const f = fieldsOf(record);
        item.textContent = `${f.name}, born ${f.month}/${f.day}/${f.year}`;
      }
      personList.appendChild(item);
    });
  }

  function fillForm() {
    const record = personSlots()[Number(slotSelect.value) - 1];
    const f = fieldsOf(record);
    [f.name, f.month, f.day, f.year].forEach((value, i) => {
      fieldInputs[i].value = record === '' ? '' : value;
    });
  }
  slotSelect.addEventListener('change', fillForm);

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!page.ready) return;
    fieldInputs.forEach(
        (input, i) => withText(input.value, (text) => Module._orv_form_set(i, text)));
    const refused = Module._orv_form_check();
    fieldInputs.forEach((input) => input.removeAttribute('aria-invalid'));
    if (refused >= 0) {
      formMessage.textContent = Module.UTF8ToString(Module._orv_form_message());
      fieldInputs[refused].setAttribute('aria-invalid', 'true');
      fieldInputs[refused].focus();
      return;
    }
    const record = Module._orv_form_save(Number(slotSelect.value));
    if (record === 0) {
      formMessage.textContent = Module.UTF8ToString(Module._orv_form_message());
      return;
    }
    storePersonFile();
    formMessage.textContent = `Saved as person ${record}.`;
    showPersons();
    restartChart();
  });

  document.getElementById('import').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file || !page.ready) return;
    if (file.size > Module._orv_import_limit()) {
      formMessage.textContent = `${file.name} is too large for a person file.`;
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!setPersonFile(bytes)) {
      formMessage.textContent = `${file.name} is too large for a person file.`;
      return;
    }
    storePersonFile();
    formMessage.textContent = `Imported ${file.name}.`;
    event.target.value = '';
    showPersons();
    fillForm();
    restartChart();
  });

  document.getElementById('export').addEventListener('click', () => {
    if (!page.ready) return;
    const blob = new Blob([personFileBytes()], {type: 'application/octet-stream'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = kFileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  // --- the chart program's runs ---
  async function runChart() {
    page.running = true;
    page.runs += 1;
    programText.textContent = '';
    showStatus('');
    const exitCode = await Module.ccall('orv_run_chart', 'number', [], [], {async: true});
    page.running = false;
    page.lastExitCode = exitCode;
    if (page.restarting) {
      page.restarting = false;
      runChart();
      return;
    }
    showStatus('The chart has ended. Press Enter on the chart, or click it, to start it again.');
  }

  // A new person file: the chart starts afresh with it.
  function restartChart() {
    if (page.running) {
      page.restarting = true;
      Module._orv_stop_chart();
    } else {
      runChart();
    }
  }

  canvas.addEventListener('keydown', (event) => {
    startAudio();
    if (!page.ready) return;
    // Tab and Shift-Tab move the focus on, so the page works by keyboard alone.
    if (event.key === 'Tab') return;
    if (!page.running) {
      if (event.key === 'Enter') {
        event.preventDefault();
        runChart();
      }
      return;
    }
    const taken = withText(event.key, (key) => Module._orv_key(key, event.ctrlKey ? 1 : 0,
                                                               event.altKey ? 1 : 0));
    // Keys the chart takes are not the browser's too (F1 help, F3 find, arrows scrolling).
    if (taken) event.preventDefault();
  });
  document.addEventListener('keydown', startAudio, {capture: true});
  document.addEventListener('pointerdown', startAudio, {capture: true});
  canvas.addEventListener('click', () => {
    canvas.focus();
    if (page.ready && !page.running) runChart();
  });

  function chartToday() {
    const date = new URLSearchParams(location.search).get('date');
    if (date === null) return;
    if (!withText(date, (text) => Module._orv_set_today(text))) {
      programText.textContent =
          `?date=${date} is not a date (YYYY-MM-DD of the years 0 to 9999): the chart shows today.\n`;
    }
  }

  window.Module = {
    orvantaPage: hooks,
    printErr: (text) => console.error(text),
    onAbort: (what) => showStatus(`The chart program stopped: ${what}`),
    onRuntimeInitialized() {
      document.getElementById('copyright').textContent =
          Module.UTF8ToString(Module._orv_copyright());
      loadPersonFile();
      showPersons();
      fillForm();
      page.ready = true;
      chartToday();
      canvas.focus();
      runChart();
    },
  };

  // Once loaded, the page works without the network (sw.js keeps its files).
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
