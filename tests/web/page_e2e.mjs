// SPDX-License-Identifier: GPL-2.0-or-later
// The chart page end to end in headless Chromium (Debian's, driven by puppeteer-core):
// the canvas against orvant25's pictures, the keys, the form against the editor's file (and
// its message of the characters the file cannot hold), the import, two tabs that follow each
// other's person file and save into it, the sound's start and mute, no console error, and
// the page without network.
//   node page_e2e.mjs SITE WORK ORVANT25 EDITOR_FILE
// SITE: the built site; WORK: a scratch folder; ORVANT25: the native chart program;
// EDITOR_FILE: the person file orvprep wrote for the entries of the form case.
import fs from 'node:fs';
import path from 'node:path';

import {check, chartPicture, expectChart, failureCount, kWaitMs, launchArgs, personFile, require,
        setUp, startServer, waitFor, waitForPageRest} from './page_lib.mjs';

const puppeteer = require('puppeteer-core');

const [site, work, orvant25, editorFile] = process.argv.slice(2);
setUp({site, work, orvant25});

const {server, port} = await startServer();
process.on('exit', () => {
  try {
    process.kill(-server.pid);
  } catch (e) { /* already stopped */ }
});
const origin = `http://127.0.0.1:${port}`;
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium',
                                        args: launchArgs(path.join(work, 'profile')),
                                        headless: true});
const consoleErrors = [];
function watch(page, name) {
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(`${name}: ${message.text()}`);
  });
  page.on('pageerror', (error) => consoleErrors.push(`${name}: ${error.message}`));
}

// Opened at the title; unless told otherwise, also once the rest of the page has come.
async function openPage(context, query, name, {rest = true} = {}) {
  const page = await context.newPage();
  watch(page, name);
  // The times the canvas is painted (from the start of the page's load), and the most paints
  // between two moments the program handed the page back (a microtask runs once the
  // program's turn is over).
  await page.evaluateOnNewDocument(() => {
    window.paintTimes = [];
    window.mostPaintsInATurn = 0;
    let paintsThisTurn = 0;
    const putImageData = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
      if (paintsThisTurn++ === 0) {
        queueMicrotask(() => {
          window.mostPaintsInATurn = Math.max(window.mostPaintsInATurn, paintsThisTurn);
          paintsThisTurn = 0;
        });
      }
      if (window.paintTimes.length < 100) window.paintTimes.push(performance.now());
      return putImageData.apply(this, args);
    };
  });
  await page.setViewport({width: 1100, height: 900});
  await page.goto(`${origin}/${query}`);
  await waitFor(page, () => window.orvanta && window.orvanta.ready && window.orvanta.paints > 0,
                `${name}: the title`);
  if (rest) await waitForPageRest(page, name);
  return page;
}

async function press(page, key) {
  await page.focus('#chart');
  await page.keyboard.press(key);
}

// Enters a person with the form, sent by keyboard; the form's message.
async function enterPerson(page, slot, name, month, day, year) {
  await page.select('#person-slot', String(slot));
  for (const [id, value] of [['#person-name', name], ['#person-month', month],
                             ['#person-day', day], ['#person-year', year]]) {
    await page.$eval(id, (input) => { input.value = ''; });
    await page.type(id, value);
  }
  await page.focus('#person-year');
  await page.keyboard.press('Enter');
  return page.$eval('#form-message', (p) => p.textContent);
}

// The persons as the page lists them.
const listedPersons = (page) => page.$$eval('#person-list li',
                                            (items) => items.map((i) => i.textContent));
const listing = (texts) => texts.map(
    (text) => `${text.substring(9)}, born ${text.substring(0, 2)}/${text.substring(2, 4)}/` +
              `${text.substring(4, 8)}`);
async function waitForListing(page, texts, what) {
  return waitFor(page, (expected) => JSON.stringify([...document.querySelectorAll(
                           '#person-list li')].map((i) => i.textContent)) === expected,
                 what, JSON.stringify(listing(texts)));
}

const measured = {};
const date = '2027-03-01';
const d = (day) => `2027-03-0${day}`;
const defaultPerson = '11071951xUnicorns R. Fictional';

// 1. Without a stored file: the default person; the title, then the chart of ?date.
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `?date=${date}`, 'default', {rest: false});
  check(await page.$eval('#chart', (canvas) => canvas.checkVisibility()),
        'default: the canvas is not shown at the title');
  measured.firstFrameMs = await page.evaluate(() => window.orvanta.firstPaintMs);
  // The page carries its style sheet and scripts (scripts/web.sh): before the first frame
  // it asks for the chart program alone (the browser's own look at the icons aside).
  const early = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.startTime < window.orvanta.firstPaintMs)
      .map((entry) => new URL(entry.name).pathname.split('/').pop()));
  check(early.every((name) => ['orvanta-chart.wasm', 'icon-192.png', 'manifest.webmanifest']
      .includes(name)), `default: requested before the first frame: ${early.join(', ')}`);
  check(early.includes('orvanta-chart.wasm'),
        `default: the chart program not requested before the first frame (${early.join(', ')})`);
  check(await page.evaluate(() => window.orvanta.queuedSounds) === 0,
        'default: sound before any key or click');
  const keyAtMs = await page.evaluate(() => performance.now());
  await press(page, 'Space');
  if (await expectChart(page, chartPicture(personFile(defaultPerson), date), 'default chart')) {
    // The key is pressed in the title's opening sweep, before its first frame: the next paint
    // is the chart (the title's last page and the chart come in one turn).
    const times = await page.evaluate(() => window.paintTimes);
    measured.keyAtMs = keyAtMs;
    measured.chartMs = times.find((ms) => ms > keyAtMs);
  }
  // The browser shows the canvas only when the program hands the page back: of the pages
  // presented in one turn (the title's first six, its last and the chart) only the last is
  // painted.
  check(await page.evaluate(() => window.mostPaintsInATurn) === 1,
        `default: ${await page.evaluate(() => window.mostPaintsInATurn)} paints in one turn`);
  await waitFor(page, () => window.orvanta.queuedSounds > 0, 'default: the sound after a key');
  // The rest of the page comes once the chart is past its title, its forms with it, the date
  // field with ?date's date.
  await waitForPageRest(page, 'default');
  check(await page.$eval('#chart-date', (field) => field.value) === date,
        'default: the date field does not hold the date of the address');
  await press(page, 'ArrowDown');
  await expectChart(page, chartPicture(personFile(defaultPerson), d(2)), 'ArrowDown');
  // Tab leaves the chart running for the rest of the page, its buttons first; the
  // keyboard mutes.
  await press(page, 'Tab');
  check(await page.evaluate(() => document.activeElement.textContent) === 'Previous Day',
        'Tab: the focus did not move on to the first of the chart\'s buttons');
  check(await page.evaluate(() => window.orvanta.running), 'Tab ended the chart');
  await page.focus('#mute');
  await page.keyboard.press('Enter');
  const queued = await page.evaluate(() => window.orvanta.queuedSounds);
  await press(page, 'ArrowDown');
  await expectChart(page, chartPicture(personFile(defaultPerson), d(3)), 'ArrowDown muted');
  check(await page.evaluate(() => window.orvanta.queuedSounds) === queued,
        'mute: sound was queued');
  check(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')) === 'true',
        'mute: the button does not show it');
  // Any other key ends the chart; Enter starts it again.
  await press(page, 'Escape');
  await waitFor(page, () => !window.orvanta.running && window.orvanta.lastExitCode === 0,
                'Escape ends the chart');
  await press(page, 'Enter');
  await waitFor(page, () => window.orvanta.running && window.orvanta.runs === 2,
                'Enter starts the chart again');
  await page.screenshot({path: path.join(work, 'page-title.png')});
  await context.close();
}

// 1b. A stored file the chart cannot show (cut inside its first record): the form says so,
// though it comes into the page after the chart's first frame; the chart shows the default
// person.
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `?date=${date}`, 'unreadable');
  await page.evaluate(() => localStorage.setItem('orvanta.25ORVAN.CFG', btoa('0101')));
  await page.reload();
  await waitFor(page, () => window.orvanta.ready && window.orvanta.paints > 0 &&
                document.getElementById('form-message') !== null, 'unreadable: reload');
  const said = await page.$eval('#form-message', (p) => p.textContent);
  check(said.startsWith('The persons kept in this browser cannot be shown (') &&
        said.endsWith('): the chart shows the default person.'), `unreadable: the form says [${said}]`);
  await press(page, 'Space');
  await expectChart(page, chartPicture(personFile(defaultPerson), date), 'unreadable: default chart');
  await context.close();
}

// 2. An imported file of four persons: charted; F1 swaps; Home returns to today.
const four = ['12101815xAda Lovelace', '12251994xChristmas Child', '02291960xLeap Day',
              '07041976xIndependence Kid'];
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `?date=${date}`, 'import');
  const importFile = path.join(work, '25ORVAN.CFG');
  fs.writeFileSync(importFile, personFile(...four));
  const input = await page.$('#import');
  await input.uploadFile(importFile);
  await waitFor(page, () => window.orvanta.runs === 2 && window.orvanta.running &&
                !window.orvanta.restarting, 'import: the chart starts afresh');
  await press(page, 'Space');
  await expectChart(page, chartPicture(personFile(...four), date), 'imported four persons');
  await press(page, 'ArrowDown');
  await expectChart(page, chartPicture(personFile(...four), d(2)), 'imported, ArrowDown');
  const swapped = [four[1], four[0], four[2], four[3]];
  await press(page, 'F1');
  await expectChart(page, chartPicture(personFile(...swapped), d(2)), 'F1 swaps');
  await press(page, 'Home');
  await expectChart(page, chartPicture(personFile(...swapped), date), 'Home returns to today');
  const listed = await listedPersons(page);
  check(listed.length === 4 && listed[3] === 'Independence Kid, born 07/04/1976',
        `import: the persons listed: ${listed}`);
  await page.screenshot({path: path.join(work, 'page-chart.png'), fullPage: true});
  // A file cut inside its second record, which the chart would end on with the disk's read
  // error, is refused; the chart and the persons stay (phone_e2e.mjs has more such files).
  fs.writeFileSync(importFile, personFile(...four).subarray(0, 40));
  await input.uploadFile(importFile);
  await waitFor(page, () => document.getElementById('form-message').textContent.includes(
                          'not imported'), 'a cut file: no refusal');
  check(await page.evaluate(() => window.orvanta.running && window.orvanta.runs === 2),
        'a cut file: the chart did not go on');
  // The same four again: the page offers an export before it replaces stored persons.
  fs.writeFileSync(importFile, personFile(...four));
  await input.uploadFile(importFile);
  await waitFor(page, () => document.getElementById('import-dialog').open,
                'a second import: no offer to export first');
  const dialogButtons = await page.$$eval('#import-dialog button', (buttons) => buttons.map(
      (b) => [b.textContent, b.getBoundingClientRect().width, b.getBoundingClientRect().height]));
  check(dialogButtons.length === 3 && dialogButtons.every(([, w, h]) => w >= 44 && h >= 44),
        `a second import: the dialog's buttons ${JSON.stringify(dialogButtons)}`);
  await page.click('#import-replace');
  await waitFor(page, () => window.orvanta.runs === 3 && window.orvanta.running,
                'a second import: the chart does not start afresh');
  // The stored file outlives the page.
  await page.reload();
  await waitFor(page, () => window.orvanta.ready && window.orvanta.paints > 0, 'import: reload');
  await press(page, 'Space');
  await expectChart(page, chartPicture(personFile(...four), date), 'imported, after a reload');
  await context.close();
}

// 2b. Two tabs of the page: each follows the person file that the other stores (an import
// or a save there: its persons, its form and its chart shown anew), and a save changes only
// its own person of the file as it is stored at that moment.
{
  const context = await browser.createBrowserContext();
  const tabA = await openPage(context, `?date=${date}`, 'tab A');
  const tabB = await openPage(context, `?date=${date}`, 'tab B');
  const nameField = (page) => page.$eval('#person-name', (input) => input.value);
  // B past its title, its form on the unused person 4.
  await tabB.bringToFront();
  await press(tabB, 'Space');
  await expectChart(tabB, chartPicture(personFile(defaultPerson), date), 'tab B: the chart');
  await tabB.select('#person-slot', '4');

  await tabA.bringToFront();
  const importFile = path.join(work, 'tabs.cfg');
  fs.writeFileSync(importFile, personFile(...four));
  await (await tabA.$('#import')).uploadFile(importFile);
  await waitFor(tabA, () => window.orvanta.runs === 2 && window.orvanta.running,
                'tab A: the import');
  await waitForListing(tabB, four, 'tab B does not list the persons tab A imported');
  check(await nameField(tabB) === 'Independence Kid',
        `tab B's form after tab A's import shows [${await nameField(tabB)}]`);
  await tabB.bringToFront();
  await expectChart(tabB, chartPicture(personFile(...four), date),
                    'tab B: the chart of the persons tab A imported');

  await tabA.bringToFront();
  const grace = '12091906xGrace Hopper';
  const saidA = await enterPerson(tabA, 4, 'Grace Hopper', '12', '09', '1906');
  check(saidA === 'Saved as person 4.', `tab A: the save of person 4 says [${saidA}]`);
  await waitForListing(tabB, [four[0], four[1], four[2], grace],
                       'tab B does not list the person tab A saved');
  check(await nameField(tabB) === 'Grace Hopper',
        `tab B's form after tab A's save shows [${await nameField(tabB)}]`);

  // A change B has not heard of when it saves (no tab hears of its own writes, and another
  // tab's may come late): B's save of person 1 keeps it and A's person 4.
  const late = [four[0], four[1], '05201954xLate Comer', grace];
  await tabB.evaluate((stored) => localStorage.setItem('orvanta.25ORVAN.CFG', stored),
                      personFile(...late).toString('base64'));
  await tabB.bringToFront();
  const saidB = await enterPerson(tabB, 1, 'Max Mustermann', '01', '02', '1990');
  check(saidB === 'Saved as person 1.', `tab B: the save of person 1 says [${saidB}]`);
  const both = ['01021990xMax Mustermann', four[1], late[2], grace];
  const stored = Buffer.from(await tabB.evaluate(() => localStorage.getItem('orvanta.25ORVAN.CFG')),
                             'base64');
  check(Buffer.compare(stored, personFile(...both)) === 0,
        `the stored file after both tabs' saves: ${stored.toString('hex')}`);
  await waitForListing(tabB, both, 'tab B does not list the file it stored');
  await waitForListing(tabA, both, 'tab A does not list the person tab B saved');
  await tabA.bringToFront();
  await waitFor(tabA, () => window.orvanta.running && !window.orvanta.restarting,
                'tab A: the chart starts afresh');
  await press(tabA, 'Space');
  await expectChart(tabA, chartPicture(personFile(...both), date),
                    'tab A: the chart of the persons both tabs saved');
  await context.close();
}

// 3. The form: the editor's messages, nothing stored for a refused entry, and the export
// byte for byte what orvprep wrote for the same entries (F3 on the new file, then F1).
{
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '', 'form');
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, {recursive: true});
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});

  const enter = (...person) => enterPerson(page, ...person);
  const stored = () => page.evaluate(() => localStorage.getItem('orvanta.25ORVAN.CFG'));

  const refusals = [
    ['', '12', '10', '1815', 'Nothing was typed in, please redo...', '#person-name'],
    ['A'.repeat(27), '12', '10', '1815',
     'More than 26 letters & spaces were typed in, please redo...', '#person-name'],
    ['Ada Lovelace', '13', '10', '1815', 'Two digits are needed, (01 - 12)....   Please redo...',
     '#person-month'],
    ['Ada Lovelace', '12', '32', '1815', 'Two digits are needed, (01 - 31)....    Please redo...',
     '#person-day'],
    ['Ada Lovelace', '12', '1', '1815', 'Less than 2 digits were typed in, please redo...',
     '#person-day'],
    ['Ada Lovelace', '12', '10', '18x5',
     'Four digits are needed, letters will not work.... please redo...', '#person-year'],
  ];
  for (const [name, month, day, year, message, field] of refusals) {
    const shown = await enter(3, name, month, day, year);
    check(shown === message, `form ${month}/${day}/${year} "${name}": message [${shown}]`);
    check(await stored() === null, `form ${month}/${day}/${year}: a refused entry was stored`);
    check(await page.$eval(field, (i) => i.getAttribute('aria-invalid')) === 'true',
          `form ${month}/${day}/${year}: ${field} not marked`);
  }
  // What the person file cannot hold (it keeps the PC's characters) is left out of the
  // saved name, and the message says what: the characters, the unseen ones by number.
  const leftOut = await enter(1, 'Zo\u00eb \u{1f600}\u00c5ngstr\u00f6m-\u00d8re\u200b', '07', '04',
                              '1976');
  check(leftOut === 'Saved as person 1. Left out: "\u{1f600}", "\u00d8" and U+200B, which the ' +
        'person file cannot hold.', `form: the characters left out: [${leftOut}]`);
  const listedLeftOut = await listedPersons(page);
  check(listedLeftOut[0] === 'Zo\u00eb \u00c5ngstr\u00f6m-re, born 07/04/1976',
        `form: the name saved without them: [${listedLeftOut[0]}]`);
  check(await enter(3, 'Ada Lovelace', '12', '10', '1815') === 'Saved as person 2.',
        'form: F3 on a one-person file fills person 2');
  check(await enter(1, 'Max Mustermann', '01', '02', '1990') === 'Saved as person 1.',
        'form: person 1');
  check(await stored() !== null, 'form: nothing stored after saving');
  await page.click('#export');
  const exported = path.join(downloads, '25ORVAN.CFG');
  const deadline = Date.now() + kWaitMs;
  while (!fs.existsSync(exported) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (check(fs.existsSync(exported), 'export: no file')) {
    const expected = fs.readFileSync(editorFile);
    const got = fs.readFileSync(exported);
    check(Buffer.compare(expected, got) === 0,
          `export: ${got.toString('hex')} differs from orvprep's ${expected.toString('hex')}`);
  }
  // The chart shows the entered persons.
  await waitFor(page, () => window.orvanta.running && window.orvanta.runs >= 2 &&
                !window.orvanta.restarting, 'form: the chart starts afresh');
  const today = await page.evaluate(() => {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  });
  await press(page, 'Space');
  await expectChart(page, chartPicture(fs.readFileSync(editorFile), today),
                    'the chart of the entered persons, today');

  // 4. Without the network: the service worker keeps the page.
  await waitFor(page, () => navigator.serviceWorker.controller !== null,
                'offline: the service worker does not control the page');
  const ended = new Promise((resolve) => server.on('exit', resolve));
  process.kill(-server.pid);
  await ended;
  const refused = await fetch(`${origin}/index.html`).then(() => false, () => true);
  check(refused, 'offline: the server still answers');
  await page.reload();
  await waitFor(page, () => window.orvanta && window.orvanta.ready && window.orvanta.paints > 0,
                'offline: the page after a reload without the server');
  await press(page, 'Space');
  await expectChart(page, chartPicture(fs.readFileSync(editorFile), today), 'offline chart');
  await context.close();
}

await browser.close();
check(consoleErrors.length === 0, `console errors: ${consoleErrors.join(' | ')}`);
console.log(`from the start of the load: the first frame at ${Math.round(measured.firstFrameMs)} ms, ` +
            `a key at ${Math.round(measured.keyAtMs)} ms, the chart at about ${Math.round(measured.chartMs)} ms`);
process.exit(failureCount() === 0 ? 0 : 1);
