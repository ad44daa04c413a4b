// SPDX-License-Identifier: GPL-2.0-or-later
// The chart page: runs the chart program (orvanta-chart.js and .wasm, see web/main.cpp) on
// the canvas, hands it the keys (from the keyboard, the buttons, swipes and taps), plays
// its sound, shows the chart as text beside it, and keeps the person file in the browser's
// storage, with the form, the import and the export.
'use strict';

(() => {
  const kStorageKey = 'orvanta.25ORVAN.CFG';
  const kMuteKey = 'orvanta.mute';
  const kFileName = '25ORVAN.CFG';
  // Sound is queued this far ahead of the audio clock when it starts afresh.
  const kAudioLeadSeconds = 0.03;
  // A swipe moves this far sideways, more than up or down; a tap moves less than this.
  const kSwipeMinPx = 40;
  const kTapMaxPx = 12;
  // The longest the rest of the page waits, whatever comes (a program slow to start or to
  // paint).
  const kShowRestMs = 3000;
  // The longest the service worker's start waits for the page to be idle.
  const kIdleWaitMs = 3000;
  // After the first frame, the rest of the page waits this long for the chart to be past its
  // title, then at most kRestIdleWaitMs more for the page to be idle.
  const kRestWaitMs = 1000;
  const kRestIdleWaitMs = 500;


  const canvas = document.getElementById('chart');
  const context = canvas.getContext('2d', {alpha: false});
  const statusLine = document.getElementById('status');
  const programText = document.getElementById('program-text');
  const muteButton = document.getElementById('mute');
  const dateMessage = document.getElementById('date-message');
  const chartTextBody = document.getElementById('chart-text-body');
  const chartNews = document.getElementById('chart-news');
  const compareRows = document.getElementById('compare-rows');
  const swapButtons = [...document.querySelectorAll('.chart-buttons button[data-slot]')];
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  // The forms' parts, once takeUpForms has taken them into the page (with its rest).
  let form = null, formMessage = null, slotSelect = null, fieldInputs = [], personList = null;
  let dateInput = null, importInput = null, importDialog = null;
  let formNotice = '';  // what the form says once it is in the page
  let chartDate = '';  // the date field's date once it is in the page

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
    chartText: '',  // the chart as text, as its tagged lines (web/chart_watch.h)
  };
  window.orvanta = page;

  let textPending = false;
  let audio = null;  // {context, gain, next} once a key or click allowed sound
  let muted = false;
  try {
    muted = localStorage.getItem(kMuteKey) === '1';
  } catch (e) {
    page.storage = false;
  }

  // The parts held back for the chart (index.html), with the forms and the date fields'
  // pickers: once the chart is past its title or its title has stood a while
  // (showPageRest), when the program does not start, or after kShowRestMs whatever comes.
  function showRest() {
    if (!document.documentElement.classList.contains('starting')) return;
    takeUpForms();
    for (const field of document.querySelectorAll('input[data-date]')) field.type = 'date';
    document.documentElement.classList.remove('starting');
  }
  setTimeout(showRest, kShowRestMs);

  // index.html holds the forms as templates (see there).
  function takeUpForms() {
    for (const id of ['date-form-template', 'persons-template']) {
      const template = document.getElementById(id);
      template.replaceWith(template.content);
    }
    form = document.getElementById('person-form');
    formMessage = document.getElementById('form-message');
    formMessage.textContent = formNotice;
    slotSelect = document.getElementById('person-slot');
    fieldInputs = ['person-name', 'person-month', 'person-day', 'person-year'].map(
        (id) => document.getElementById(id));
    personList = document.getElementById('person-list');
    importInput = document.getElementById('import');
    importDialog = document.getElementById('import-dialog');
    dateInput = document.getElementById('chart-date');
    dateInput.value = chartDate;
    takeUpPersonForm();
    takeUpDateForm();
  }

  function showStatus(text) {
    statusLine.textContent = text;
  }

  // --- the chart as text: the same parts as --report writes, as headings, lines and a
  // table of the three rhythms; the swap buttons named after the persons they bring up ---
  function element(tag, text, className) {
    const made = document.createElement(tag);
    if (text !== undefined) made.textContent = text;
    if (className) made.className = className;
    return made;
  }

  function showChartText(text) {
    const body = document.createDocumentFragment();
    const names = {};
    let person = null, table = null, reading = null, heading = '', persons = 0;
    const firstValues = [];
    const pairs = document.createDocumentFragment();
    for (const line of text.split('\n')) {
      if (line === '') continue;
      const [kind, ...fields] = line.split('\t');
      if (kind === 'D') {
        heading = fields[0];
        body.appendChild(element('h3', heading));
      } else if (kind === 'P') {
        names[fields[0]] = fields[1];
        persons += 1;
        person = element('section');
        person.appendChild(element('h4', `Person ${fields[0]}: ${fields[1]}`));
        body.appendChild(person);
        table = reading = null;
      } else if (kind === 'L' && person) {
        person.appendChild(element('p', fields[0]));
      } else if (kind === 'R' && person) {
        if (table === null) table = person.appendChild(element('table'));
        const row = table.insertRow();
        const name = element('th', fields[0]);
        name.scope = 'row';
        row.appendChild(name);
        row.appendChild(element('td', fields[1], 'value'));
        row.appendChild(element('td', fields[2]));
        if (persons === 1) firstValues.push(`${fields[0]} ${fields[1]} ${fields[2]}`);
      } else if (kind === 'C') {
        const row = element('tr');
        const names = element('th', `${fields[0]} & ${fields[1]}`);
        names.scope = 'row';
        row.appendChild(names);
        for (const percent of fields.slice(2)) row.appendChild(element('td', `${percent} %`, 'value'));
        pairs.appendChild(row);
      } else if (kind === 'I' && person) {
        if (reading === null) reading = person.appendChild(element('p', undefined, 'reading'));
        // The lines of the reading as one paragraph, which the page wraps at its width.
        reading.textContent += (reading.textContent === '' ? '' : ' ') + fields[0];
      }
    }
    chartTextBody.replaceChildren(body);
    compareRows.replaceChildren(pairs);
    document.getElementById('compare').hidden = compareRows.rows.length === 0;
    for (const button of swapButtons) {
      const name = names[button.dataset.slot];
      button.hidden = name === undefined;
      // The name is the visible text (as speech input takes it); what it does, a description.
      button.textContent = `${button.dataset.key}: ${name || ''}`;
      document.getElementById(`swap-${button.dataset.slot}`).textContent =
          `Swaps the first person with ${name || ''}.`;
    }
    // Said once a step, politely: the date and the first person's values.
    if (persons > 0) {
      chartNews.textContent = `${heading}. ${Object.values(names)[0]}: ${firstValues.join(', ')}.`;
    }
  }

  // --- what the chart program calls (web/main.cpp, platform/web) ---
  const hooks = {
    paint(rgba, width, height) {
      // Straight from the program's memory: putImageData copies it once, nothing else.
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      page.paints += 1;
      if (page.firstPaintMs === null) {
        page.firstPaintMs = performance.now();
        document.documentElement.classList.add('framed');
      }
      if (!pageRestShown && Module._orv_chart_past_title()) afterNextFrame(showPageRest);
    },
    graphicsShown(shown) {
      canvas.classList.toggle('ended', !shown);
    },
    textLine(line) {
      programText.textContent += line + '\n';
    },
    // The text is asked for once the program has handed the page back, so that it never
    // stands between the program and its next frame.
    newChart() {
      if (textPending) return;
      textPending = true;
      setTimeout(() => {
        textPending = false;
        page.chartText = Module.UTF8ToString(Module._orv_chart_text());
        showChartText(page.chartText);
      }, 0);
    },
    // Whether queued samples would be heard (the program makes none otherwise).
    soundHeard() {
      return audio !== null && !muted && audio.context.state === 'running';
    },
    queueSamples(samples, rateHz) {
      if (!hooks.soundHeard()) return;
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

  function sameBytes(a, b) {
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
  }

  // Why the chart could not show these bytes as its person file (the programs' reader
  // reads them), or null when it can.
  function refusalOf(bytes) {
    const pointer = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, pointer);
    const fine = Module._orv_check_person_file(pointer, bytes.length);
    Module._free(pointer);
    return fine ? null : Module.UTF8ToString(Module._orv_form_message());
  }

  function storedBytes() {
    const stored = localStorage.getItem(kStorageKey);
    return stored === null ? null : base64ToBytes(stored);
  }

  // Keeps the person file in the browser, but only what reads back whole and what the
  // chart can show; false (the reason told) when it is not kept.
  function storePersonFile() {
    if (!page.storage) return false;
    const bytes = personFileBytes();
    const refusal = refusalOf(bytes);
    if (refusal !== null) {
      formMessage.textContent = `The persons were not kept: ${refusal}.`;
      return false;
    }
    try {
      const before = localStorage.getItem(kStorageKey);
      localStorage.setItem(kStorageKey, bytesToBase64(bytes));
      if (!sameBytes(storedBytes(), bytes)) {
        if (before === null) localStorage.removeItem(kStorageKey);
        else localStorage.setItem(kStorageKey, before);
        throw new Error('read back differs');
      }
      return true;
    } catch (e) {
      page.storage = false;
      showStatus('The browser does not keep the persons: export the person file to keep them.');
      return false;
    }
  }

  // The person file as the browser keeps it at this moment put in place; without one, the
  // default person.
  function loadPersonFile() {
    let stored = null;
    try {
      stored = localStorage.getItem(kStorageKey);
    } catch (e) {
      page.storage = false;
    }
    if (stored !== null) {
      // What an earlier version of the page kept may not be readable: it stays stored (an
      // import or an entry replaces it), and the chart shows the default person meanwhile.
      let refusal = 'it is not a stored file';
      try {
        const bytes = base64ToBytes(stored);
        refusal = refusalOf(bytes);
        if (refusal === null && setPersonFile(bytes)) return;
      } catch (e) { /* told below */ }
      formNotice =
          `The persons kept in this browser cannot be shown (${refusal}): the chart shows the default person.`;
      if (formMessage !== null) formMessage.textContent = formNotice;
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

  // The form's four fields for the chosen person as the file holds it.
  function slotFieldValues() {
    const record = personSlots()[Number(slotSelect.value) - 1];
    if (record === '') return ['', '', '', ''];
    const f = fieldsOf(record);
    return [f.name, f.month, f.day, f.year];
  }

  function fillForm() {
    slotFieldValues().forEach((value, i) => {
      fieldInputs[i].value = value;
    });
  }

  // The characters the saved answers lost, as the person file keeps the PC's characters
  // only: the saved message names them (unseen ones, as spaces or marks, by their numbers).
  function leftOutNote() {
    const leftOut = [...Module.UTF8ToString(Module._orv_form_left_out())].map(
        (ch) => /[\p{C}\p{Z}\p{M}]/u.test(ch) ?
            `U+${ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}` : `"${ch}"`);
    if (leftOut.length === 0) return '';
    const listed = leftOut.length === 1 ?
        leftOut[0] : `${leftOut.slice(0, -1).join(', ')} and ${leftOut.at(-1)}`;
    return ` Left out: ${listed}, which the person file cannot hold.`;
  }

  function savePerson(event) {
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
    // The person goes into the file as it is kept at this moment, which another tab may have
    // changed since this one read it: read, changed and stored in one synchronous turn
    // (localStorage is synchronous), so that a save changes its own person only.
    if (page.storage) loadPersonFile();
    const record = Module._orv_form_save(Number(slotSelect.value));
    if (record === 0) {
      formMessage.textContent = Module.UTF8ToString(Module._orv_form_message());
      return;
    }
    if (storePersonFile() || !page.storage) {
      formMessage.textContent = `Saved as person ${record}.${leftOutNote()}`;
    }
    showPersons();
    restartChart();
  }

  // An import is read as the programs read the file and refused, the persons kept, when
  // the chart could not show it; before it replaces stored persons, an export is offered.
  let pendingImport = null;  // {name, bytes} while the dialog asks
  async function importPersonFile(event) {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file || !page.ready) return;
    const bytes = file.size > Module._orv_import_limit() ? new Uint8Array(0) :
                                                            new Uint8Array(await file.arrayBuffer());
    const refusal = file.size > Module._orv_import_limit() ?
        'the file is too large for a person file' : refusalOf(bytes);
    if (refusal !== null) {
      formMessage.textContent = `${file.name} was not imported: ${refusal}. The persons are kept.`;
      return;
    }
    let stored = null;
    try {
      stored = localStorage.getItem(kStorageKey);
    } catch (e) { /* nothing stored to lose */ }
    if (stored === null) {
      replaceWith(file.name, bytes);
      return;
    }
    pendingImport = {name: file.name, bytes};
    document.getElementById('import-question').textContent =
        `${file.name} replaces the persons kept in this browser. Export them first to keep a copy.`;
    importDialog.showModal();
  }

  function replaceWith(name, bytes) {
    const before = personFileBytes();
    setPersonFile(bytes);
    // Without the browser's storage the import holds for this visit (the status says so).
    if (!storePersonFile() && page.storage) {
      setPersonFile(before);
      formMessage.textContent += ` ${name} was not imported.`;
      return;
    }
    formMessage.textContent = `Imported ${name}.`;
    showPersons();
    fillForm();
    restartChart();
  }

  function takeUpPersonForm() {
    slotSelect.addEventListener('change', fillForm);
    form.addEventListener('submit', savePerson);
    importInput.addEventListener('change', importPersonFile);
    document.getElementById('import-export-first').addEventListener('click', exportPersonFile);
    document.getElementById('import-replace').addEventListener('click', () => {
      importDialog.close();
      if (pendingImport !== null) replaceWith(pendingImport.name, pendingImport.bytes);
      pendingImport = null;
    });
    document.getElementById('import-keep').addEventListener('click', () => importDialog.close());
    importDialog.addEventListener('close', () => {
      if (pendingImport !== null) formMessage.textContent = `${pendingImport.name} was not imported.`;
      pendingImport = null;
    });
    document.getElementById('export').addEventListener('click', exportPersonFile);
    // The date picker of the form fills its three fields, which the editor's rules check.
    document.getElementById('person-birth').addEventListener('change', (event) => {
      const [year, month, day] = event.target.value.split('-');
      if (!day) return;
      [fieldInputs[1].value, fieldInputs[2].value, fieldInputs[3].value] = [month, day, year];
    });
  }

  // Another tab stored the person file (a save or an import there; the event comes from other
  // tabs only): this one follows it, its persons, its form (unless typed over) and its chart
  // shown anew, so that it neither lists a person that is gone nor brings one back.
  window.addEventListener('storage', (event) => {
    if (event.storageArea !== localStorage || (event.key !== kStorageKey && event.key !== null) ||
        !page.ready || !page.storage) {
      return;
    }
    const before = personFileBytes();
    const formShowsFile = personList !== null &&
        slotFieldValues().every((value, i) => fieldInputs[i].value === value);
    loadPersonFile();
    if (sameBytes(before, personFileBytes())) return;
    if (personList !== null) {
      showPersons();
      if (formShowsFile) fillForm();
    }
    // An ended chart shows the new persons when it starts again.
    if (page.running) {
      skipTitle = Module._orv_chart_past_title() !== 0;
      restartChart();
    }
  });

  function exportPersonFile() {
    if (!page.ready) return;
    const blob = new Blob([personFileBytes()], {type: 'application/octet-stream'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = kFileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // --- the chart program's runs ---
  async function runChart() {
    page.running = true;
    page.runs += 1;
    programText.textContent = '';
    showStatus('');
    const run = Module.ccall('orv_run_chart', 'number', [], [], {async: true});
    if (skipTitle || reducedMotion.matches) handKey(' ');
    skipTitle = false;
    const exitCode = await run;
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

  // Hands a key (a KeyboardEvent.key name) to the running chart; true when it takes it.
  function handKey(key, ctrl = false, alt = false) {
    return withText(key, (text) => Module._orv_key(text, ctrl ? 1 : 0, alt ? 1 : 0)) !== 0;
  }

  // The page's next action after a message about the address's date ends that message.
  function userActed() {
    dateMessage.textContent = '';
  }

  canvas.addEventListener('keydown', (event) => {
    startAudio();
    if (!page.ready) return;
    // Tab and Shift-Tab move the focus on, so the page works by keyboard alone.
    if (event.key === 'Tab') return;
    userActed();
    if (!page.running) {
      if (event.key === 'Enter') {
        event.preventDefault();
        runChart();
      }
      return;
    }
    // Keys the chart takes are not the browser's too (F1 help, F3 find, arrows scrolling).
    if (handKey(event.key, event.ctrlKey, event.altKey)) event.preventDefault();
  });
  document.addEventListener('keydown', startAudio, {capture: true});
  document.addEventListener('pointerdown', startAudio, {capture: true});
  canvas.addEventListener('click', () => {
    canvas.focus();
    if (page.ready && !page.running) runChart();
  });

  // The buttons under the chart press the chart's keys; on an ended chart, they start it.
  for (const button of document.querySelectorAll('.chart-buttons button')) {
    button.addEventListener('click', () => {
      userActed();
      if (!page.ready) return;
      if (!page.running) {
        runChart();
        return;
      }
      handKey(button.dataset.key);
    });
  }

  // Touch: a tap on the title goes on to the chart as a key does; a swipe to the left is
  // the following day, to the right the day before.
  let touchStart = null;
  canvas.addEventListener('touchstart', (event) => {
    if (event.touches.length !== 1) {
      touchStart = null;  // two fingers zoom the page
      return;
    }
    const touch = event.touches[0];
    touchStart = {x: touch.clientX, y: touch.clientY};
  }, {passive: true});
  canvas.addEventListener('touchend', (event) => {
    if (touchStart === null || event.changedTouches.length !== 1) return;
    const touch = event.changedTouches[0];
    const dx = touch.clientX - touchStart.x, dy = touch.clientY - touchStart.y;
    touchStart = null;
    if (!page.ready || !page.running) return;  // the click that follows starts the chart
    userActed();
    if (Math.abs(dx) >= kSwipeMinPx && Math.abs(dx) > 2 * Math.abs(dy)) {
      handKey(dx < 0 ? 'ArrowDown' : 'ArrowUp');
    } else if (Math.abs(dx) < kTapMaxPx && Math.abs(dy) < kTapMaxPx &&
               !Module._orv_chart_past_title()) {
      handKey(' ');
    }
  });

  // The chart's today: ?date= in the address, or the date field, as --date.
  function setChartToday(date) {
    if (date === '' || date === null) return true;
    if (withText(date, (text) => Module._orv_set_today(text))) {
      chartDate = date;
      if (dateInput !== null) dateInput.value = date;
      return true;
    }
    dateMessage.textContent =
        `?date=${date} is not a date (YYYY-MM-DD of the years 0 to 9999): the chart shows today.`;
    return false;
  }

  function showDate(event) {
    event.preventDefault();
    userActed();
    if (!page.ready || dateInput.value === '') return;
    if (!setChartToday(dateInput.value)) return;
    const address = new URL(location.href);
    address.searchParams.set('date', dateInput.value);
    history.replaceState(null, '', address);
    skipTitle = true;
    restartChart();
  }
  function takeUpDateForm() {
    document.getElementById('date-form').addEventListener('submit', showDate);
  }

  // A field being typed in stays in sight above the on-screen keyboard.
  document.addEventListener('focusin', (event) => {
    const field = event.target;
    if (!(field instanceof HTMLInputElement || field instanceof HTMLSelectElement)) return;
    const keep = () => field.scrollIntoView({block: 'nearest'});
    if (window.visualViewport) window.visualViewport.addEventListener('resize', keep, {once: true});
  });

  // Without motion, or after the date field, the title goes on to the chart at once.
  let skipTitle = false;

  window.Module = {
    orvantaPage: hooks,
    printErr: (text) => console.error(text),
    onAbort: (what) => {
      showRest();
      showStatus(`The chart program stopped: ${what}`);
    },
    // Compiled while it streamed in (index.html began it before the loader ran; a server
    // that does not say application/wasm has it compiled once it is all here).
    instantiateWasm(imports, receive) {
      window.orvantaWasm
          .then((module) => WebAssembly.instantiate(module, imports)
                                .then((instance) => receive(instance, module)))
          .catch((error) => {
            showRest();
            showStatus(`The chart program could not start: ${error}`);
          });
      return {};
    },
    // The chart's first frame comes first: the rest of the page waits for it.
    onRuntimeInitialized() {
      page.startedMs = performance.now();
      loadPersonFile();
      page.ready = true;
      setChartToday(new URLSearchParams(location.search).get('date'));
      runChart();
      setTimeout(() => whenIdle(showPageRest, kRestIdleWaitMs), kRestWaitMs);
    },
  };

  // The rest of the page is laid out once the chart is past its title (or the title has
  // stood a while): a key at the title is answered first, where on a phone the page's first
  // layout takes as long as the chart.
  let pageRestShown = false;
  function showPageRest() {
    if (pageRestShown) return;
    pageRestShown = true;
    showRest();
    canvas.focus({preventScroll: true});  // lays the page out
    document.getElementById('copyright').textContent = Module.UTF8ToString(Module._orv_copyright());
    showPersons();
    fillForm();
    whenIdle(keepOffline);
  }
  function afterNextFrame(work) {
    requestAnimationFrame(() => setTimeout(work, 0));
  }

  // Once loaded, the page works without the network (sw.js keeps its files). The worker
  // fetches every file of the site: it starts when the page is idle after the first frame,
  // so that its fetches do not stand before the chart a first key asks for.
  function whenIdle(work, longestMs = kIdleWaitMs) {
    if ('requestIdleCallback' in window) requestIdleCallback(work, {timeout: longestMs});
    else setTimeout(work, longestMs);
  }
  function keepOffline() {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
